// The rules of one part of a many-part puzzle, with a button that skips that part.
#pragma once

#include <string>

#include "game/interface/frame/widget.h"

namespace game {

class PuzzleHelp : public Widget {
 public:
  explicit PuzzleHelp(Level& level) : Widget(level, "int_puzzlehelp") {}
  void Init() override;
  void Dismiss() override { Hide(); }

  void Show(const std::string& text, Vec2 pos = engine::FIELD_CENTER);
  void Hide();  // does nothing unless it is open

  void Reload(double fraction);  // of the full time, still to run
  double GetTimeFull() const;
  double GetTimeRemain() const;

 private:
  void UpdateDial();
  void SkipPart();

  bool open_ = false;
};

}  // namespace game
