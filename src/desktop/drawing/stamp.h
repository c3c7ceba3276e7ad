// One bitmap placed on the screen, and the pixel loops that put it there.
#pragma once

#include "desktop/drawing/bitmap.h"
#include "engine/properties.h"

namespace desktop {

struct Stamp {
  static constexpr std::uint16_t FULL = 256;

  const Bitmap* bitmap = nullptr;
  std::uint64_t bitmap_id = 0;
  engine::Transform to_bitmap;  // from the screen's pixels
  PixelRect bounds;             // on the screen, clipped
  bool aligned = false;         // pixel lies on pixel: no filtering
  bool opaque = false;          // nothing shows through its pixels
  bool flat = false;            // every pixel within its bounds is the bitmap's first
  // What each channel is multiplied by, out of FULL.
  std::uint16_t alpha = FULL, red = FULL, green = FULL, blue = FULL;
  engine::Blend blend = engine::Blend::NORMAL;

  // Equal for stamps that draw the same pixels.
  std::uint64_t Hash() const;
  // Whether nothing under it shows in this part of the screen.
  bool Hides(const PixelRect& part) const;
  // A pixel comes out the same whatever part of the screen is drawn with it.
  void Draw(PixelRows screen, const PixelRect& part) const;
  // Draws it as onto black, whatever the screen holds there: for the lowest stamp that is drawn in a part.
  void DrawOntoBlack(PixelRows screen, const PixelRect& part) const;
};

inline std::uint64_t MixHash(std::uint64_t hash, std::uint64_t value) {
  const std::uint64_t mixed = (hash ^ value) * 0x9e3779b97f4a7c15;
  return mixed ^ mixed >> 29;
}

}  // namespace desktop
