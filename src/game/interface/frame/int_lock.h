// Invisible blockers that take every click while an animation runs: a main one, and any number of named ones.
// Each is simply on or off. None counts its shows, and none releases another.
#pragma once

#include <string>

#include "game/interface/frame/widget.h"

namespace game {

class InputLock : public Widget {
 public:
  // The main blocker; a named one adds its name.
  static constexpr char BLOCKER[] = "obj_int_lock";

  explicit InputLock(Level& level) : Widget(level, "int_lock") {}

  void Set(bool locked);
  void Set(bool locked, const std::string& name);
  bool IsLocked() const;
};

}  // namespace game
