// The heroine's remarks in the black bar, and the game's answer to a wrong use.
#pragma once

#include <optional>
#include <string>

#include "game/kernel/module.h"

namespace game {

class Remarks : public Module {
 public:
  using Module::Module;

  // With a `count` above 1, one of "<key>_1" to "<key>_<count>": in turn, or at random without a repeat.
  void ShowBbt(const std::string& key, int count = 1, bool random = false);
  void WrongApply();
  // Takes the remark back if it is up, in any of its variants: what made it true has changed.
  void Withdraw(const std::string& key);
  void WrongApplyAudio();

 private:
  int DrawOtherThan(std::optional<int> last, int count);
};

}  // namespace game
