// The skip button, which takes the hint button's place while a puzzle is open.
#pragma once

#include "game/interface/recharge_button.h"

namespace game {

class ButtonSkip : public RechargeButton {
 public:
  explicit ButtonSkip(Level& level) : RechargeButton(level, Which::SKIP) {}

  void MouseDown() override;
};

}  // namespace game
