// Areas made of polygons, and the tests on them that picking, drops and clipping need.
#pragma once

#include <optional>
#include <vector>

#include "engine/properties.h"

namespace engine {

using Area = std::vector<Polygon>;

// A rectangle without width or height has no area.
Area AreaOf(const Rect& rect);
Area Transformed(Area area, const Transform& transform);
std::optional<Rect> BoundsOf(const Area& area);
Rect Intersection(const Rect& a, const Rect& b);

bool AreaContains(const Area& area, Vec2 point);
// Boxes that only touch do not overlap.
bool AreasOverlap(const Area& a, const Area& b);

}  // namespace engine
