/*
 * Copies a bitmap row by row into a new SDL surface, dividing each colour by its alpha on the way.
 */
#include "desktop/window/surface.h"

#include <algorithm>

namespace desktop {
namespace {

Pixel Straight(Pixel pixel) {
  const Pixel alpha = pixel >> 24;
  if (alpha == 0) return 0;
  const auto channel = [&](int shift) {
    // Red 64 under alpha 128 becomes 127; the cap keeps a colour above its alpha from spilling
    // into the next channel.
    return std::min((pixel >> shift & 0xff) * 255 / alpha, 255u) << shift;
  };
  return alpha << 24 | channel(16) | channel(8) | channel(0);
}

}  // namespace

Surface StraightSurface(const Bitmap& bitmap) {
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<Pixel*>(static_cast<char*>(surface->pixels) + y * surface->pitch);
    std::transform(bitmap.Row(y), bitmap.Row(y) + width, row, Straight);
  }
  return surface;
}

}  // namespace desktop
