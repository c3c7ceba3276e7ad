// Keyframe lists: how one property of an object moves over time.
#pragma once

#include <array>
#include <vector>

#include "engine/geometry.h"

namespace engine {

// An object runs at most one animation on each track.
enum class Track {
  POS_X,
  POS_Y,
  POS,
  SCALE_X,
  SCALE_Y,
  SCALE,
  ANGLE,
  ALPHA,
  TINT_R,
  TINT_G,
  TINT_B,
  TINT,
  DEPTH,
  CROP_X,
  CROP_W,
};

enum Ease { LINEAR = 0, EASE_IN = 1, EASE_OUT = 2, SMOOTH = 3 };

// A segment takes the easing of its end key. One number on a track of several sets them all.
struct Key {
  constexpr Key(double time, Ease ease, double v) : time(time), ease(ease), value{v, v, v} {}
  constexpr Key(double time, Ease ease, Vec2 v) : time(time), ease(ease), value{v.x, v.y, 0} {}
  constexpr Key(double time, Ease ease, Color v) : time(time), ease(ease), value{v.r, v.g, v.b} {}

  double time;
  Ease ease;
  std::array<double, 3> value;
};

using Keys = std::vector<Key>;

// Maps progress 0..1 along an easing curve.
double Eased(Ease ease, double progress);

// The value of a non-empty list at a time. Before the first key and after the last, that key's value.
std::array<double, 3> Sample(const Keys& keys, double time);

}  // namespace engine
