#include "desktop/drawing/rasterise.h"

#include <librsvg/rsvg.h>

#include <functional>

#include "desktop/drawing/canvas.h"
#include "engine/format.h"

namespace desktop {
namespace {

// A picture of more pixels than a full screen, such as one that a film magnifies, is rasterised in bands of
// rows of about this many bytes each.
constexpr std::int64_t LARGE_PIXELS = 1920 * 1080;
constexpr std::size_t BAND_BYTES = 2 << 20;

int BandRows(int width) { return std::max(1, static_cast<int>(BAND_BYTES / sizeof(Pixel) / width)); }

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

OwnedGObject<RsvgHandle> ReadSvg(std::string_view svg) {
  return OwnedGObject<RsvgHandle>(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr));
}

// The drawing library sizes the layers of a picture's groups by the whole picture, however little of it is
// drawn: for a magnified picture of which a part is rasterised, that is screens of pixels for each group.
// The part is drawn as a picture of its own instead, that holds the whole as its one child and shows the part
// of it, into the bitmap's rows from `row` on.
bool PaintSvgPart(const engine::PictureSource& source, const RasterShape& shape, const PixelRect& part,
                  Bitmap& bitmap, int row) {
  // The same steps as the whole picture's, so that the part has its pixels, but for rounding on edges.
  const std::string framed = engine::Format(
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)svg"
      R"svg(<g transform="translate({2} {3}) scale({4} {5})">{6}</g></svg>)svg",
      part.Width(), part.Height(), -part.left, -part.top, shape.width / source.size.x,
      shape.height / source.size.y, source.svg);
  const OwnedGObject<RsvgHandle> svg = ReadSvg(framed);
  if (!svg) return false;
  const Surface rows(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.Row(row)),
                                                         CAIRO_FORMAT_ARGB32, part.Width(), part.Height(),
                                                         bitmap.Pitch()));
  const Canvas canvas(cairo_create(rows.get()));
  const RsvgRectangle viewport{0, 0, 1.0 * part.Width(), 1.0 * part.Height()};
  return rsvg_handle_render_document(svg.get(), canvas.get(), &viewport, nullptr);
}

// A large part is drawn in bands of rows, each a part of its own: no group's layer is larger than a band, and
// the tree of the source is held for one band at a time.
std::optional<Bitmap> RasteriseSvgPart(const engine::PictureSource& source, const RasterShape& shape) {
  const PixelRect part = shape.Part();
  Bitmap bitmap(part.Width(), part.Height());
  const int rows = part.Area() <= LARGE_PIXELS ? part.Height() : BandRows(part.Width());
  for (int top = 0; top < part.Height(); top += rows) {
    const PixelRect band{part.left, part.top + top, part.right, std::min(part.top + top + rows, part.bottom)};
    if (!PaintSvgPart(source, shape, band, bitmap, top)) return std::nullopt;
  }
  return bitmap;
}

std::optional<Bitmap> RasteriseSvg(const engine::PictureSource& source, const RasterShape& shape) {
  // A picture of stretched slices has no parts; a source is a whole document, without a prologue.
  const bool sliced = shape.corner.x > 0 || shape.corner.y > 0;
  const bool partial = !shape.part.Empty() || shape.Part().Area() > LARGE_PIXELS;
  if (partial && !sliced && source.svg.starts_with("<svg")) return RasteriseSvgPart(source, shape);
  const OwnedGObject<RsvgHandle> svg = ReadSvg(source.svg);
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

std::size_t RasterisingBytes(const RasterShape& shape) {
  const PixelRect part = shape.Part();
  const std::size_t layer =
      part.Area() <= LARGE_PIXELS ? shape.Bytes() : sizeof(Pixel) * part.Width() * BandRows(part.Width());
  return shape.Bytes() + std::min(layer, shape.Bytes());
}

std::optional<Bitmap> Rasterise(const engine::PictureSource& source, const RasterShape& shape) {
  if (source.size.x <= 0 || source.size.y <= 0) return std::nullopt;
  return source.png_file.empty() ? RasteriseSvg(source, shape) : RasterisePng(source, shape);
}

}  // namespace desktop
