// One particular object, remembered across callbacks. A later object of the same name is not it.
#pragma once

#include "engine/scene.h"

namespace engine {

class HeldObject : public Object {
 public:
  explicit HeldObject(Object object) : Object(std::move(object)), generation_(Generation()) {}

  bool Alive() const { return generation_ != 0 && Generation() == generation_; }
  friend bool operator==(const HeldObject& a, const HeldObject& b) { return a.generation_ == b.generation_; }

  // Runs one of its handlers, which may destroy this handle.
  void Send(Event event) const {
    if (Alive()) GetHandler(event)(Name());
  }

 private:
  std::uint64_t generation_;
};

}  // namespace engine
