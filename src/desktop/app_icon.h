// The game's mark as the desktop shows it: on the window, in the menus and in the icon theme.
#pragma once

#include <optional>
#include <string>

#include "desktop/drawing/bitmap.h"

namespace engine {
class Pictures;
}

namespace desktop {

// The sizes of the icon theme's folders, in pixels.
inline constexpr int ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256, 512};

// The picture for a square of this many pixels: small ones are drawn plainer.
std::string IconPicture(int pixels);
std::optional<Bitmap> DrawIcon(engine::Pictures& pictures, int pixels);

}  // namespace desktop
