// Follows which object lies under the pointer, and tells each when the pointer comes and goes.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/held_object.h"

namespace engine {

class Hover {
 public:
  Hover(Event enter, Event leave) : enter_(enter), leave_(leave) {}

  std::string Name() const { return current_ ? current_->Name() : ""; }
  // Sends leave, then enter. A missing object stands for none.
  void MoveTo(const HeldObject& object);
  void Leave();
  // Neither sends anything.
  void StartOn(const HeldObject& object);
  void Forget();
  // The next move is told as new even if it stays on the same object, which is then left and entered again.
  void Renew() { stale_ = true; }

 private:
  Event enter_;
  Event leave_;
  std::optional<HeldObject> current_;
  Handler farewell_;  // a copy of its leave handler, since a deleted object is told too
  std::uint64_t changes_ = 0;
  bool stale_ = false;
};

}  // namespace engine
