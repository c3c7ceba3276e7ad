// A framed notice, sized to its text, that stays until the player clicks: a refusal, or a puzzle's rules.
// A puzzle stands still under its rules, as under the options.
#pragma once

#include <string>

#include "game/interface/frame/widget.h"

namespace game {

class TextDialog : public Widget {
 public:
  explicit TextDialog(Level& level) : Widget(level, "int_dialog") {}

  void Init() override;
  void Dismiss() override { Hide(); }

  void Show(const std::string& text, Vec2 pos, bool pauses_level = false);
  void Hide();

 private:
  void Pause(bool paused);

  bool open_ = false;
  bool paused_ = false;  // the level, by this notice and not by something else
};

}  // namespace game
