#include "game/interface/frame/int_lock.h"

#include <algorithm>

namespace game {

void InputLock::Set(bool locked) { scene[BLOCKER].SetInput(locked); }

void InputLock::Set(bool locked, const std::string& name) {
  const Object blocker = scene[Format("{}_{}", BLOCKER, name)];
  if (locked && !blocker.Exists()) scene[BLOCKER].CloneTree("_" + name, Name());
  blocker.SetInput(locked);
}

bool InputLock::IsLocked() const {
  return std::ranges::any_of(Root().Children(),
                             [this](const std::string& blocker) { return scene[blocker]->input; });
}

}  // namespace game
