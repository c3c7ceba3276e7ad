// Turns a picture's SVG or PNG into pixels. Safe to call from any thread.
#pragma once

#include <optional>

#include "desktop/drawing/bitmap.h"
#include "engine/pictures.h"

namespace desktop {

struct RasterShape {
  int width = 1;  // of the whole picture
  int height = 1;
  // Not empty: only this part of the whole is rasterised, such as what a magnified picture shows of itself.
  PixelRect part;
  engine::Vec2 corner;         // not zero: nine slices, with corner cells of this size in the picture
  engine::Vec2 corner_pixels;  // and of this size in the bitmap
  bool upright = true;         // drawn unturned: a picture of one colour may then be kept as a patch

  friend bool operator==(const RasterShape&, const RasterShape&) = default;
  PixelRect Part() const { return part.Empty() ? PixelRect{0, 0, width, height} : part; }
  std::size_t Bytes() const { return sizeof(Pixel) * Part().Area(); }
  // Whether its pixels hold all of those of `wanted`, at the same resolution.
  bool Covers(const RasterShape& wanted) const;
};

// What rasterising the shape takes at most beside the source's tree: its pixels, and the drawing library's
// layers for its groups.
std::size_t RasterisingBytes(const RasterShape& shape);

// The pixels of the shape's part. Absent when the source cannot be read.
std::optional<Bitmap> Rasterise(const engine::PictureSource& source, const RasterShape& shape);

}  // namespace desktop
