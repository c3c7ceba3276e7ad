// From a draw item to a stamp: the resolution at which it is rasterised, and where those pixels go.
#pragma once

#include "desktop/drawing/raster_cache.h"
#include "desktop/drawing/stamp.h"
#include "desktop/drawing/viewport.h"

namespace desktop {

// Whether the item can add anything to the screen.
bool Shows(const engine::DrawItem& item, const Viewport& viewport);
// The part of the screen under the item's box.
PixelRect Footprint(const engine::DrawItem& item, const Viewport& viewport);

// Resolutions go in steps, so that an object that grows or shrinks is not rasterised anew every frame.
RasterShape PictureShape(const engine::DrawItem& item, const Viewport& viewport);
double TextScale(const engine::DrawItem& item, const Viewport& viewport);

Stamp Place(const engine::DrawItem& item, Raster& raster, const Viewport& viewport);

}  // namespace desktop
