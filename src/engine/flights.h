// Objects on their way across the screen. A flight lifts its object into the flight layer, tracks a moving
// target, and calls back even if the target has gone. A new flight of an object replaces its old one.
#pragma once

#include <memory>
#include <string_view>

#include "engine/geometry.h"
#include "engine/handler.h"

namespace engine {

class Scene;

class Flights {
 public:
  explicit Flights(Scene& scene);
  ~Flights();

  // A pick-up. With `reveal_target` the shrunken target comes up to full size on arrival.
  void FlyTo(std::string_view object, std::string_view target, Callback done, bool reveal_target = false);
  // Calls back on reaching the pointer, then follows it until stopped.
  void FlyToCursor(std::string_view object, Callback done);
  // Ends attached under `home`, at its origin.
  void FlyBack(std::string_view object, std::string_view home, double end_scale, Callback done);
  // The object stays where it is, and the flight never calls back.
  void Stop(std::string_view object);

  // Whether a flight to the cursor carries the object or one of its ancestors.
  bool Carries(std::string_view object) const;

  // For the engine's own loop.
  void Follow(Vec2 pointer);              // what has reached the pointer moves with it at once
  void CatchUp(std::string_view object);  // the flight that carries it reaches the pointer now
  void Advance(double seconds);
  void Clear();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
