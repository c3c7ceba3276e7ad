/*
 * Both methods only send a LockNotice on the engine's bus and keep no state here.
 */
#include "game/services/locks.h"

namespace game {

void Locks::Lock(bool state) { level.engine.bus.Send(LockNotice{state, ""}); }

void Locks::CustomLock(bool state, const std::string& name, bool keeps) {
  level.engine.bus.Send(LockNotice{state, name, keeps});
}

}  // namespace game
