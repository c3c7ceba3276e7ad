// The scene refuses numbers that are not finite: one of them would spread through every transform below it.
#pragma once

#include <cmath>
#include <optional>

#include "engine/geometry.h"

namespace engine {

inline bool IsFinite(double v) { return std::isfinite(v); }
inline bool IsFinite(Vec2 v) { return IsFinite(v.x) && IsFinite(v.y); }
inline bool IsFinite(Color c) { return IsFinite(c.r) && IsFinite(c.g) && IsFinite(c.b); }
inline bool IsFinite(const Rect& r) { return IsFinite(Vec2{r.x, r.y}) && IsFinite(Vec2{r.w, r.h}); }

template <typename Value>
bool IsFinite(const std::optional<Value>& v) {
  return !v || IsFinite(*v);
}

}  // namespace engine
