// Blocks the player's input while something plays. Locks do not count: each is simply on or off, and input is
// free only while the main lock and every named one are off.
#pragma once

#include <string>

#include "game/kernel/module.h"

namespace game {

// What the lock's widget and the developer console follow.
struct LockNotice {
  bool on;
  std::string name;    // "" for the main lock
  bool keeps = false;  // a named one keeps a click, as the main one does, for what shows under it
};

class Locks : public Module {
 public:
  using Module::Module;

  void Lock(bool state);
  // One that keeps a click gives it to what lies under it as soon as input is free again.
  void CustomLock(bool state, const std::string& name, bool keeps = false);
};

}  // namespace game
