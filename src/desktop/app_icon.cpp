#include "desktop/app_icon.h"

#include "desktop/drawing/rasterise.h"
#include "engine/pictures.h"

namespace desktop {
namespace {

constexpr int LEAST_DETAILED = 48;  // pixels: below this the rim's studs only blur it

}  // namespace

std::string IconPicture(int pixels) {
  return pixels < LEAST_DETAILED ? "assets/icon/corvessa_small" : "assets/icon/corvessa";
}

std::optional<Bitmap> DrawIcon(engine::Pictures& pictures, int pixels) {
  return Rasterise(pictures.Source(IconPicture(pixels)), {pixels, pixels});
}

}  // namespace desktop
