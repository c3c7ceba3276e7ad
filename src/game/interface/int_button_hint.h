// The hint button: a crystal ball that clouds over after each hint.
#pragma once

#include "game/interface/recharge_button.h"

namespace game {

class ButtonHint : public RechargeButton {
 public:
  explicit ButtonHint(Level& level) : RechargeButton(level, Which::HINT) {}

  void MouseDown() override;
  void SetFreeze(bool frozen);

 private:
  void Charged() override;
  void RechargeEnded() override;
  void Fidget();
};

}  // namespace game
