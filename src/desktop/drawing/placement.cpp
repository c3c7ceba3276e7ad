#include "desktop/drawing/placement.h"

namespace desktop {
namespace {

using engine::DrawItem;
using engine::Rect;
using engine::Transform;
using engine::Vec2;

constexpr double MAX_MAGNIFICATION = 1.15;  // before the next step is rasterised
constexpr double STEP_FACTOR = 1.5;
constexpr double MIN_DETAIL = 0.55;  // screen pixels to a bitmap pixel, before the halved bitmap is taken
constexpr int MAX_HALVINGS = 8;
constexpr double MAX_SCREENS = 1.5;  // how far a magnified picture may outgrow the screen
constexpr double MAX_SIDE = 8192;
constexpr double MAX_TEXT_STEP = 4;
constexpr double MIN_SNAPPED_SIZE = 16;  // smaller things are particles, which should glide
constexpr double MIN_AREA = 0.01;        // in pixels
constexpr double FAR_AWAY = 1e6;
// A picture whose pixels would outnumber the screen's this many times over is rasterised only where it
// shows, in tiles of this side, with one tile more all round: so a magnified picture that slides is
// rasterised anew only once it has slid a tile's way.
constexpr double SCREENS_IN_PARTS = 1.5;
constexpr int PART_TILE = 128;

double Step(Vec2 axis) {
  const double steps = std::ceil(std::log(axis.Length() / MAX_MAGNIFICATION) / std::log(STEP_FACTOR));
  return std::pow(STEP_FACTOR, std::max(steps, 0.0));
}

// The bounds of a box on the screen, widened by `slack` and rounded to whole pixels.
PixelRect Bounds(const Transform& to_screen, const Rect& box, double slack) {
  const Vec2 center = to_screen(box.Center());
  const Vec2 across = to_screen.x_axis * (box.w / 2);
  const Vec2 down = to_screen.y_axis * (box.h / 2);
  const Vec2 reach{std::abs(across.x) + std::abs(down.x) + slack,
                   std::abs(across.y) + std::abs(down.y) + slack};
  const auto edge = [](double at) {
    return static_cast<int>(std::floor(std::clamp(at, -FAR_AWAY, FAR_AWAY) + 0.5));
  };
  return {edge(center.x - reach.x), edge(center.y - reach.y), edge(center.x + reach.x),
          edge(center.y + reach.y)};
}

PixelRect ClipOf(const DrawItem& item, const Viewport& viewport) {
  return item.clip ? Bounds(viewport.to_screen, *item.clip, 0) & viewport.shown : viewport.shown;
}

// An upright bitmap that is shown at its own size is moved onto whole pixels, where it is sharpest.
bool SnapToPixels(Transform& to_screen, const Rect& box) {
  const auto own_size = [](double scale, double pixels) {
    return std::abs(std::abs(scale) - 1) * pixels <= 0.501;
  };
  const bool upright = std::abs(to_screen.x_axis.y) + std::abs(to_screen.y_axis.x) < 1e-6;
  if (!upright || !own_size(to_screen.x_axis.x, box.w) || !own_size(to_screen.y_axis.y, box.h) ||
      std::max(box.w, box.h) < MIN_SNAPPED_SIZE) {
    return false;
  }
  to_screen = {{std::copysign(1, to_screen.x_axis.x), 0},
               {0, std::copysign(1, to_screen.y_axis.y)},
               {std::floor(to_screen.origin.x + 0.5), std::floor(to_screen.origin.y + 0.5)}};
  return true;
}

// The part of a picture's whole bitmap of `width` by `height` that may show on the screen; empty for all of
// it.
PixelRect ShownPart(const DrawItem& item, const Viewport& viewport, int width, int height) {
  if (std::int64_t{width} * height <= SCREENS_IN_PARTS * viewport.shown.Area()) return {};
  const Transform to_item{{item.box.w / width, 0}, {0, item.box.h / height}, {item.box.x, item.box.y}};
  const Transform to_screen = viewport.to_screen * item.transform * to_item;
  if (!std::isfinite(to_screen.Determinant()) || to_screen.Determinant() == 0) return {};
  const PixelRect screen = ClipOf(item, viewport);
  const PixelRect seen =
      Bounds(to_screen.Inverse(),
             {1.0 * screen.left, 1.0 * screen.top, 1.0 * screen.Width(), 1.0 * screen.Height()}, 1);
  const auto down = [](int at) { return (at >= 0 ? at / PART_TILE : (at - PART_TILE + 1) / PART_TILE) - 1; };
  const auto up = [](int at) { return (at >= 0 ? (at + PART_TILE - 1) / PART_TILE : at / PART_TILE) + 1; };
  const PixelRect part = PixelRect{down(seen.left) * PART_TILE, down(seen.top) * PART_TILE,
                                   up(seen.right) * PART_TILE, up(seen.bottom) * PART_TILE} &
                         PixelRect{0, 0, width, height};
  if (part.Empty()) return {0, 0, 1, 1};  // nothing of it shows
  return part == PixelRect{0, 0, width, height} ? PixelRect{} : part;
}

std::uint16_t Weight(double factor) { return std::lround(std::clamp(factor, 0.0, 1.0) * Stamp::FULL); }

}  // namespace

PixelRect Footprint(const DrawItem& item, const Viewport& viewport) {
  return Bounds(viewport.to_screen * item.transform, item.box, 1) & ClipOf(item, viewport);
}

bool Shows(const DrawItem& item, const Viewport& viewport) {
  const double area = std::abs((viewport.to_screen * item.transform).Determinant()) * item.box.w * item.box.h;
  const bool sound = std::isfinite(area + item.transform(item.box.Center()).Length() + item.alpha);
  return sound && item.box.w > 0 && area >= MIN_AREA && Weight(item.alpha) > 0 &&
         !(item.picture.empty() && item.text.spans.empty()) && !Footprint(item, viewport).Empty();
}

RasterShape PictureShape(const DrawItem& item, const Viewport& viewport) {
  const bool sliced = item.corner != Vec2{};
  const auto pixels = [&](double length, Vec2 axis) {
    // A size that is not whole is most likely on its way to another.
    if (!sliced && length != std::round(length)) length = std::exp2(std::ceil(std::log2(length)));
    const double longest = std::max(MAX_SCREENS * viewport.shown.Width(), length * viewport.scale);
    return static_cast<int>(
        std::clamp(std::round(std::min(length * Step(axis) * viewport.scale, longest)), 1.0, MAX_SIDE));
  };
  RasterShape shape{pixels(item.box.w, item.transform.x_axis), pixels(item.box.h, item.transform.y_axis)};
  const engine::Transform to_screen = viewport.to_screen * item.transform;
  shape.upright = to_screen.x_axis.y == 0 && to_screen.y_axis.x == 0;
  if (!sliced) shape.part = ShownPart(item, viewport, shape.width, shape.height);
  if (sliced) {
    shape.corner = item.corner;
    shape.corner_pixels = {std::round(item.corner.x * shape.width / item.box.w),
                           std::round(item.corner.y * shape.height / item.box.h)};
  }
  return shape;
}

double TextScale(const DrawItem& item, const Viewport& viewport) {
  return std::min(std::max(Step(item.transform.x_axis), Step(item.transform.y_axis)), MAX_TEXT_STEP) *
         viewport.scale;
}

Stamp Place(const DrawItem& item, Raster& raster, const Viewport& viewport) {
  Transform to_object{{item.box.w / raster.box.w, 0}, {0, item.box.h / raster.box.h}, {}};
  to_object.origin = Vec2{item.box.x, item.box.y} - to_object.Direction({raster.box.x, raster.box.y});
  Transform to_screen = viewport.to_screen * item.transform * to_object;

  const bool snapped = SnapToPixels(to_screen, raster.box);
  int halvings = 0;
  while (halvings < MAX_HALVINGS &&
         std::max(to_screen.x_axis.Length(), to_screen.y_axis.Length()) < MIN_DETAIL) {
    to_screen = to_screen * Transform{{2, 0}, {0, 2}, {}};
    ++halvings;
  }

  Stamp stamp{.bitmap = &raster.Level(halvings),
              .bitmap_id = raster.id,
              .to_bitmap = to_screen.Inverse(),
              .aligned = snapped && to_screen.x_axis.x > 0 && to_screen.y_axis.y > 0,
              .alpha = Weight(item.alpha),
              .red = Weight(std::min(item.alpha, 1.0) * std::min(item.tint.r, 1.0)),
              .green = Weight(std::min(item.alpha, 1.0) * std::min(item.tint.g, 1.0)),
              .blue = Weight(std::min(item.alpha, 1.0) * std::min(item.tint.b, 1.0)),
              .blend = item.blend};
  const Rect pixels{0, 0, 1.0 * stamp.bitmap->Width(), 1.0 * stamp.bitmap->Height()};
  stamp.bounds = Bounds(to_screen, pixels, snapped ? 0 : 1) & ClipOf(item, viewport);
  if (raster.flat) {
    // Its patch reaches past the box, which has hard edges.
    stamp.flat = true;
    stamp.bounds = stamp.bounds & Bounds(viewport.to_screen * item.transform, item.box, 0);
  }
  stamp.opaque = raster.opaque && stamp.alpha == Stamp::FULL && item.blend == engine::Blend::NORMAL;
  return stamp;
}

}  // namespace desktop
