// Points, boxes and transforms in field units. y grows down; positive angles turn counter-clockwise.
#pragma once

#include <cmath>
#include <numbers>

namespace engine {

// Supplies the plane arithmetic for placing things on the screen, as small values that are copied
// freely. Transform builds on Vec2: Place makes a map from a position, an angle and a scale, the
// product chains two maps, and Inverse leads from the outer coordinates back to the inner ones.
inline constexpr double PI = std::numbers::pi;

struct Vec2 {
  double x = 0;
  double y = 0;

  friend constexpr bool operator==(Vec2, Vec2) = default;
  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
  friend constexpr Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }
  friend constexpr Vec2 operator/(Vec2 a, double k) { return {a.x / k, a.y / k}; }
  double Length() const { return std::hypot(x, y); }
};

// Everything is laid out in this field. A wide screen shows WIDE_MARGIN more on either side.
inline constexpr Vec2 FIELD_SIZE{1024, 768};
inline constexpr Vec2 FIELD_CENTER{512, 384};
inline constexpr int NARROW_WIDTH = 1024;
inline constexpr int WIDE_WIDTH = 1366;
// 1024 + 2 * 171 = 1366, so this and the two widths must change together.
inline constexpr double WIDE_MARGIN = 171;

struct Rect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;

  static constexpr Rect Centered(Vec2 size) { return {-size.x / 2, -size.y / 2, size.x, size.y}; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
  constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
  // The left and top edges belong to the box, the right and bottom ones do not, so a point on the
  // common edge of two neighbours is in just one of them.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

struct Color {
  double r = 1;
  double g = 1;
  double b = 1;

  friend constexpr bool operator==(const Color&, const Color&) = default;
  friend constexpr Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
};

inline constexpr Color WHITE{1, 1, 1};
inline constexpr Color BLACK{0, 0, 0};

// An affine map: p -> p.x * x_axis + p.y * y_axis + origin.
struct Transform {
  Vec2 x_axis{1, 0};
  Vec2 y_axis{0, 1};
  Vec2 origin;

  // Scales, then turns, then moves.
  static Transform Place(Vec2 pos, double angle, Vec2 scale) {
    // With y growing down, the minus before the sine makes a positive angle turn
    // counter-clockwise: after a quarter turn the x axis is (0, -1), which is up.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {Vec2{c, -s} * scale.x, Vec2{s, c} * scale.y, pos};
  }
  friend constexpr bool operator==(const Transform&, const Transform&) = default;
  constexpr Vec2 Direction(Vec2 v) const { return x_axis * v.x + y_axis * v.y; }
  constexpr Vec2 operator()(Vec2 p) const { return Direction(p) + origin; }
  // The product applies `inner` first: (outer * inner)(p) is outer(inner(p)).
  friend constexpr Transform operator*(const Transform& outer, const Transform& inner) {
    return {outer.Direction(inner.x_axis), outer.Direction(inner.y_axis), outer(inner.origin)};
  }
  constexpr double Determinant() const { return x_axis.x * y_axis.y - x_axis.y * y_axis.x; }
  // Needs a determinant other than 0.
  constexpr Transform Inverse() const {
    const double d = Determinant();
    Transform inverse{Vec2{y_axis.y, -x_axis.y} / d, Vec2{-y_axis.x, x_axis.x} / d, {}};
    // The origin is sent through the inverted axes, so these must be set first. For p * 2 + 10 the
    // inverse is p / 2 - 5.
    inverse.origin = -inverse.Direction(origin);
    return inverse;
  }
};

}  // namespace engine
