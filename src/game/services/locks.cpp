#include "game/services/locks.h"

#include "game/interface/frame/interface.h"

namespace game {

void Locks::Lock(bool state) {
  state ? level.interface.LockShow() : level.interface.LockHide();
  level.interface.CheaterLock(state);
}

void Locks::CustomLock(bool state, const std::string& name) {
  state ? level.interface.CustomLockShow(name) : level.interface.CustomLockHide(name);
  level.interface.CheaterLock(state);
}

}  // namespace game
