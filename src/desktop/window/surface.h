// A bitmap as SDL wants its pictures of cursors and icons: colours not multiplied by alpha.
#pragma once

#include <SDL.h>

#include "desktop/drawing/bitmap.h"
#include "desktop/owned.h"

namespace desktop {

using Surface = Owned<SDL_Surface, SDL_FreeSurface>;

// Null when SDL has no memory for it.
Surface StraightSurface(const Bitmap& bitmap);

}  // namespace desktop
