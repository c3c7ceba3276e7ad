#include "desktop/drawing/rasterise.h"

#include <librsvg/rsvg.h>

#include <functional>

#include "desktop/drawing/canvas.h"

namespace desktop {
namespace {

// Paints the whole picture from 0 0 to its size.
using Paint = std::function<bool(cairo_t*)>;

// A stretch of one axis, in the picture and in the bitmap.
struct Slice {
  double from;
  double from_length;
  double to;
  double to_length;
};

std::vector<Slice> Slices(double picture, double corner, double pixels, double corner_pixels) {
  if (corner <= 0) return {{0, picture, 0, pixels}};
  // The middle keeps a sliver of the picture to stretch, even if the corners claim all of it.
  const double from = std::min(corner, picture / 2 - 0.25);
  const double to = std::min(std::round(corner_pixels), std::floor(pixels / 2));
  std::vector<Slice> slices{{0, from, 0, to},
                            {from, picture - 2 * from, to, pixels - 2 * to},
                            {picture - from, from, pixels - to, to}};
  std::erase_if(slices, [](const Slice& slice) { return slice.from_length <= 0 || slice.to_length <= 0; });
  return slices;
}

std::optional<Bitmap> PaintSlices(const Paint& paint, engine::Vec2 size, const RasterShape& shape) {
  const PixelRect part = shape.Part();
  Bitmap bitmap(part.Width(), part.Height());
  for (const Slice& row : Slices(size.y, shape.corner.y, shape.height, shape.corner_pixels.y)) {
    for (const Slice& column : Slices(size.x, shape.corner.x, shape.width, shape.corner_pixels.x)) {
      const Canvas canvas = CanvasOn(bitmap);
      cairo_t* cr = canvas.get();
      cairo_translate(cr, -part.left, -part.top);
      cairo_rectangle(cr, column.to, row.to, column.to_length, row.to_length);
      cairo_clip(cr);
      cairo_translate(cr, column.to, row.to);
      cairo_scale(cr, column.to_length / column.from_length, row.to_length / row.from_length);
      cairo_translate(cr, -column.from, -row.from);
      if (!paint(cr)) return std::nullopt;
    }
  }
  return bitmap;
}

std::optional<Bitmap> RasteriseSvg(const engine::PictureSource& source, const RasterShape& shape) {
  const OwnedGObject<RsvgHandle> svg(rsvg_handle_new_from_data(
      reinterpret_cast<const guint8*>(source.svg.data()), source.svg.size(), nullptr));
  if (!svg) return std::nullopt;
  const RsvgRectangle viewport{0, 0, source.size.x, source.size.y};
  return PaintSlices(
      [&](cairo_t* cr) { return rsvg_handle_render_document(svg.get(), cr, &viewport, nullptr); },
      source.size, shape);
}

std::optional<Bitmap> RasterisePng(const engine::PictureSource& source, const RasterShape& shape) {
  const Surface png(cairo_image_surface_create_from_png(source.png_file.c_str()));
  if (cairo_surface_status(png.get())) return std::nullopt;
  const auto paint = [&](cairo_t* cr) {
    cairo_scale(cr, source.size.x / cairo_image_surface_get_width(png.get()),
                source.size.y / cairo_image_surface_get_height(png.get()));
    cairo_set_source_surface(cr, png.get(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    return true;
  };
  return PaintSlices(paint, source.size, shape);
}

}  // namespace

bool RasterShape::Covers(const RasterShape& wanted) const {
  const PixelRect mine = Part();
  const PixelRect theirs = wanted.Part();
  return width == wanted.width && height == wanted.height && corner == wanted.corner &&
         corner_pixels == wanted.corner_pixels && upright == wanted.upright && (mine & theirs) == theirs;
}

std::optional<Bitmap> Rasterise(const engine::PictureSource& source, const RasterShape& shape) {
  if (source.size.x <= 0 || source.size.y <= 0) return std::nullopt;
  return source.png_file.empty() ? RasteriseSvg(source, shape) : RasterisePng(source, shape);
}

}  // namespace desktop
