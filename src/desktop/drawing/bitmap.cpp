/*
 * Tests, shrinks and encodes a bitmap's pixels; WritePng saves what EncodePng gathers in memory
 * from cairo.
 */
#include "desktop/drawing/bitmap.h"

#include <fstream>

#include "desktop/drawing/canvas.h"

namespace desktop {
namespace {

Pixel Average(Pixel a, Pixel b, Pixel c, Pixel d) {
  constexpr Pixel EVEN = 0x00ff00ff;
  constexpr Pixel ROUNDING = 0x00020002;
  // Each pass averages two of the four channels, 16 bits apart, so that a sum of up to 1022 does
  // not spill into its neighbour. Values of 255, 255, 0 and 0 give 512 >> 2, or 128.
  const auto mean = [&](int shift) {
    const Pixel sum = (a >> shift & EVEN) + (b >> shift & EVEN) + (c >> shift & EVEN) + (d >> shift & EVEN);
    return ((sum + ROUNDING) >> 2 & EVEN) << shift;
  };
  return mean(0) | mean(8);
}

}  // namespace

bool Bitmap::IsOpaque() const {
  for (int y = 0; y < height_; ++y) {
    if (std::any_of(Row(y), Row(y) + width_, [](Pixel pixel) { return pixel < OPAQUE_BLACK; })) return false;
  }
  return true;
}

Bitmap Bitmap::Halved() const {
  // Odd sizes round up: a width of 5 gives 3, whose last column is averaged with the transparent
  // border.
  Bitmap half((width_ + 1) / 2, (height_ + 1) / 2);
  for (int y = 0; y < half.height_; ++y) {
    const Pixel* upper = Row(2 * y);
    const Pixel* lower = Row(2 * y + 1);
    Pixel* out = half.Row(y);
    for (int x = 0; x < half.width_; ++x) {
      out[x] = Average(upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]);
    }
  }
  return half;
}

std::optional<std::string> Bitmap::EncodePng() const {
  std::string png;
  const auto append = [](void* out, const unsigned char* data, unsigned length) {
    static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  };
  // cairo has no read-only surfaces; this one is only read.
  const Canvas canvas = CanvasOn(const_cast<Bitmap&>(*this));
  if (cairo_surface_write_to_png_stream(cairo_get_target(canvas.get()), append, &png)) return std::nullopt;
  return png;
}

bool Bitmap::WritePng(const std::string& file) const {
  const auto png = EncodePng();
  // Flushed before the stream is tested, so that a failed write is reported.
  return png && std::ofstream(file, std::ios::binary) << *png << std::flush;
}

}  // namespace desktop
