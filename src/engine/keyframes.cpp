/*
 * Evaluates a keyframe list at one time: Sample finds the segment around it and blends its two
 * keys by Eased.
 */
#include "engine/keyframes.h"

#include <algorithm>

namespace engine {

double Eased(Ease ease, double progress) {
  const double t = std::clamp(progress, 0.0, 1.0);
  switch (ease) {
    case EASE_IN: return t * t;
    case EASE_OUT: return t * (2 - t);
    case SMOOTH: return t * t * (3 - 2 * t);
    case LINEAR: break;
  }
  return t;
}

std::array<double, 3> Sample(const Keys& keys, double time) {
  // A key at exactly `time` counts as passed, so the segment found is longer than 0 and can be
  // divided by.
  const auto to = std::ranges::find_if(keys, [time](const Key& key) { return key.time > time; });
  if (to == keys.begin()) return keys.front().value;
  if (to == keys.end()) return keys.back().value;

  const Key& from = *(to - 1);
  const double progress = Eased(to->ease, (time - from.time) / (to->time - from.time));
  std::array<double, 3> value = from.value;
  for (size_t i = 0; i < value.size(); ++i) value[i] += (to->value[i] - from.value[i]) * progress;
  return value;
}

}  // namespace engine
