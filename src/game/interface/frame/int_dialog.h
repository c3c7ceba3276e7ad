// A framed notice, sized to its text, that stays until the player clicks: a refusal, or a puzzle's rules.
#pragma once

#include <string>

#include "game/interface/frame/widget.h"

namespace game {

class TextDialog : public Widget {
 public:
  explicit TextDialog(Level& level) : Widget(level, "int_dialog") {}

  void Init() override;
  void Dismiss() override { Hide(); }

  void Show(const std::string& text, Vec2 pos);
  void Hide();

 private:
  bool open_ = false;
};

}  // namespace game
