// Blocks the player's input while something plays. Locks do not count: each is simply on or off, and input is
// free only while the main lock and every named one are off.
#pragma once

#include <string>

#include "game/kernel/module.h"

namespace game {

// What the lock's widget and the developer console follow.
struct LockNotice {
  bool on;
  std::string name;  // "" for the main lock
};

class Locks : public Module {
 public:
  using Module::Module;

  void Lock(bool state);
  void CustomLock(bool state, const std::string& name);
};

}  // namespace game
