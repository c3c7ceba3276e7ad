#include "engine/scene/hover.h"

#include <utility>

namespace engine {

void Hover::MoveTo(const HeldObject& object) {
  if (current_ == object && !std::exchange(stale_, false)) return StartOn(object);
  stale_ = false;
  const std::uint64_t undisturbed = changes_ + 1;
  Leave();
  // The leave handler may have moved the pointer on, or started or ended a carry.
  if (changes_ != undisturbed || !object.Alive()) return;
  StartOn(object);
  object.Send(enter_);
}

void Hover::Leave() {
  const std::string name = Name();
  const Handler handler = current_ && current_->Alive() ? current_->GetHandler(leave_) : farewell_;
  Forget();
  handler(name);
}

void Hover::StartOn(const HeldObject& object) {
  if (!object.Alive()) return;
  current_ = object;
  farewell_ = object.GetHandler(leave_);
}

void Hover::Forget() {
  ++changes_;
  current_.reset();
  farewell_ = {};
}

}  // namespace engine
