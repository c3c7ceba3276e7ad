/*
 * Tests points and areas against each other, an area being a list of closed polygons. Rectangles
 * become polygons first, so that after a transform a turned one is still tested by its true
 * outline and not by its bounding box. Overlap is decided for each pair of parts, from the cheap
 * box test to edges and corners. An area without parts contains nothing and overlaps nothing.
 */
#include "engine/scene/area.h"

#include <algorithm>

namespace engine {
namespace {

// Counts the edges to the right of the point; an odd count means inside. On a square from 0 to 10,
// x = 0 is inside and x = 10 outside, so squares side by side never share a point.
bool PolygonContains(const Polygon& polygon, Vec2 point) {
  bool inside = false;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 a = polygon[i];
    const Vec2 b = polygon[(i + 1) % polygon.size()];
    // One end counts as above only if strictly so, which counts a shared corner once and skips
    // level edges, whose division would be by zero.
    const bool spans = (a.y > point.y) != (b.y > point.y);
    if (spans && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

// Whether p and q lie on different sides of the line through a and b.
bool Straddles(Vec2 a, Vec2 b, Vec2 p, Vec2 q) {
  const auto side = [&](Vec2 v) { return (b.x - a.x) * (v.y - a.y) - (b.y - a.y) * (v.x - a.x); };
  // A point on the line gives 0, so edges that merely touch or lie along each other do not cross.
  return side(p) * side(q) < 0;
}

bool EdgesCross(const Polygon& a, const Polygon& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    const Vec2 a0 = a[i];
    const Vec2 a1 = a[(i + 1) % a.size()];
    for (size_t j = 0; j < b.size(); ++j) {
      const Vec2 b0 = b[j];
      const Vec2 b1 = b[(j + 1) % b.size()];
      if (Straddles(a0, a1, b0, b1) && Straddles(b0, b1, a0, a1)) return true;
    }
  }
  return false;
}

bool HasCornerIn(const Polygon& polygon, const Polygon& other) {
  return std::ranges::any_of(polygon, [&](Vec2 corner) { return PolygonContains(other, corner); });
}

bool PolygonsOverlap(const Polygon& a, const Polygon& b) {
  const Rect shared = Intersection(BoundsOf({a}).value_or(Rect{}), BoundsOf({b}).value_or(Rect{}));
  if (shared.w <= 0 || shared.h <= 0) return false;
  // The middle settles shapes whose edges coincide.
  if (PolygonContains(a, shared.Center()) && PolygonContains(b, shared.Center())) return true;
  // Corners are tried both ways, as either shape may lie wholly within the other with no edges
  // crossing, and the middle may fall in a hollow of one.
  return EdgesCross(a, b) || HasCornerIn(a, b) || HasCornerIn(b, a);
}

}  // namespace

Area AreaOf(const Rect& rect) {
  if (rect.w <= 0 || rect.h <= 0) return {};
  const double right = rect.x + rect.w;
  const double bottom = rect.y + rect.h;
  return {Polygon{{rect.x, rect.y}, {right, rect.y}, {right, bottom}, {rect.x, bottom}}};
}

Area Transformed(Area area, const Transform& transform) {
  for (Polygon& polygon : area) {
    for (Vec2& corner : polygon) corner = transform(corner);
  }
  return area;
}

std::optional<Rect> BoundsOf(const Area& area) {
  // Starts inside out, so that an area without corners leaves low above high and gives no bounds.
  Vec2 low{HUGE_VAL, HUGE_VAL};
  Vec2 high = -low;
  for (const Polygon& polygon : area) {
    for (const Vec2 corner : polygon) {
      low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
      high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
  }
  if (low.x > high.x) return std::nullopt;
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect Intersection(const Rect& a, const Rect& b) {
  const double x = std::max(a.x, b.x);
  const double y = std::max(a.y, b.y);
  // Spans 0 to 10 and 5 to 20 share 5 to 10, a width of 5. Spans that lie apart get width 0, not a
  // negative one.
  return {x, y, std::max(0.0, std::min(a.x + a.w, b.x + b.w) - x),
          std::max(0.0, std::min(a.y + a.h, b.y + b.h) - y)};
}

bool AreaContains(const Area& area, Vec2 point) {
  // Each part is tested alone, so a point where two parts overlap still counts as inside.
  return std::ranges::any_of(area, [&](const Polygon& polygon) { return PolygonContains(polygon, point); });
}

bool AreasOverlap(const Area& a, const Area& b) {
  return std::ranges::any_of(a, [&](const Polygon& part) {
    return std::ranges::any_of(b, [&](const Polygon& other) { return PolygonsOverlap(part, other); });
  });
}

}  // namespace engine
