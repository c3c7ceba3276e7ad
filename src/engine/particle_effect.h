// The description of a particle effect: a few emitters of small pictures.
#pragma once

#include <string>
#include <vector>

#include "engine/properties.h"

namespace engine {

// A value drawn anew for each particle.
struct Range {
  double min = 0;
  double max = 0;
};

struct Emitter {
  std::string picture;
  Color tint;
  Blend blend = Blend::ADD;
  double rate = 0;       // particles a second, for as long as the system plays
  int burst = 0;         // particles at each start
  bool prewarm = false;  // starts as if it had always run
  Vec2 area;             // the box in which they are born, unless the object has a size or a mask
  double ring = 0;       // or: born on a circle of this radius
  Range life{1, 1};
  Range size{16, 16};
  double grow = 1;  // the size at the end of life, as a factor
  double alpha = 1;
  Range direction{0, 2 * PI};
  Range speed;
  Range spin;
  double swirl = 0;  // radians a second about the origin
  Vec2 gravity;
};

struct ParticleEffect {
  std::vector<Emitter> emitters;
};

}  // namespace engine
