#include "game/services/locks.h"

namespace game {

void Locks::Lock(bool state) { level.engine.bus.Send(LockNotice{state, ""}); }

void Locks::CustomLock(bool state, const std::string& name) {
  level.engine.bus.Send(LockNotice{state, name});
}

}  // namespace game
