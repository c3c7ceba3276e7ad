// The tooltip: a short text that grows out of the pointer after a moment, and keeps inside the screen.
#pragma once

#include <string>

#include "game/interface/frame/widget.h"

namespace game {

class Popup : public Widget {
 public:
  explicit Popup(Level& level) : Widget(level, "int_popup", FullHand::KEEPS) {}

  void Init() override;

  // Of several requests in quick succession only the last shows.
  void Show(const std::string& text, const Names& params);
  void Hide();

 private:
  void Appear(const std::string& text, Names params);
  Vec2 RestingPoint(Vec2 start, Vec2 size) const;

  bool ishide_ = true;
};

}  // namespace game
