// Pixels in memory, as cairo keeps them: 0xAARRGGBB, with the colours multiplied by alpha.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

using Pixel = std::uint32_t;
inline constexpr Pixel OPAQUE_BLACK = 0xff000000;

// The right and bottom edges lie outside it.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  friend bool operator==(const PixelRect&, const PixelRect&) = default;
  friend PixelRect operator&(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
  }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  std::int64_t Area() const { return Empty() ? 0 : std::int64_t{Width()} * Height(); }
};

// A transparent border may be read around the pixels, so that the pixel loops need no test for the edge.
class Bitmap {
 public:
  static constexpr int BORDER = 3;

  Bitmap(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(Stride()) * (height + 2 * BORDER)) {}

  friend bool operator==(const Bitmap&, const Bitmap&) = default;
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return width_ + 2 * BORDER; }  // in pixels
  int Pitch() const { return Stride() * static_cast<int>(sizeof(Pixel)); }
  std::size_t Bytes() const { return pixels_.size() * sizeof(Pixel); }
  Pixel* Row(int y) { return pixels_.data() + (y + BORDER) * Stride() + BORDER; }
  const Pixel* Row(int y) const { return pixels_.data() + (y + BORDER) * Stride() + BORDER; }

  bool IsOpaque() const;
  Bitmap Halved() const;
  std::optional<std::string> EncodePng() const;
  bool WritePng(const std::string& file) const;

 private:
  int width_;
  int height_;
  std::vector<Pixel> pixels_;
};

// Rows of pixels that are painted into: a bitmap's, or memory that the window keeps.
struct PixelRows {
  Pixel* first = nullptr;
  int stride = 0;  // in pixels
  int width = 0;
  int height = 0;

  PixelRows() = default;
  PixelRows(Pixel* first, int stride, int width, int height)
      : first(first), stride(stride), width(width), height(height) {}
  PixelRows(Bitmap& bitmap)  // NOLINT(google-explicit-constructor): a bitmap is painted into as it stands
      : PixelRows(bitmap.Row(0), bitmap.Stride(), bitmap.Width(), bitmap.Height()) {}

  friend bool operator==(const PixelRows&, const PixelRows&) = default;
  Pixel* Row(int y) const { return first + static_cast<std::ptrdiff_t>(y) * stride; }
};

}  // namespace desktop
