// Turns a picture's SVG or PNG into pixels. Safe to call from any thread.
#pragma once

#include <optional>

#include "desktop/drawing/bitmap.h"
#include "engine/pictures.h"

namespace desktop {

struct RasterShape {
  int width = 1;
  int height = 1;
  engine::Vec2 corner;         // not zero: nine slices, with corner cells of this size in the picture
  engine::Vec2 corner_pixels;  // and of this size in the bitmap
  bool upright = true;         // drawn unturned: a picture of one colour may then be kept as a patch

  friend bool operator==(const RasterShape&, const RasterShape&) = default;
};

// Absent when the source cannot be read.
std::optional<Bitmap> Rasterise(const engine::PictureSource& source, const RasterShape& shape);

}  // namespace desktop
