// Large pictures rasterised in a process of their own: the drawing library's tree of a large backdrop takes
// tens of megabytes while it is drawn, which then go back to the system with that process instead of
// lying in the game's heap.
#pragma once

#include <optional>
#include <string>

#include "desktop/drawing/rasterise.h"

namespace desktop {

// From now on Rasterise draws a picture whose source is large in a process of its own, `program
// --rasterise ...`, that reads the source on its input and writes the pixels on its output: corvessa-raster,
// which answers that command with RasteriseAsked. Where that process fails, the picture is drawn here.
void RasteriseApart(const std::string& program);
// The program, or empty while pictures are drawn here.
const std::string& ApartRasteriser();
// Whether a source is large enough to be drawn apart.
bool GoesApart(const engine::PictureSource& source);
// The pixels that the program drew, as Rasterise draws them here. Absent when it could not.
std::optional<Bitmap> RasteriseInChild(const std::string& program, const engine::PictureSource& source,
                                       const RasterShape& shape);
// What the program that was asked to rasterise a picture ends with; nothing when it was not asked to.
std::optional<int> RasteriseAsked(int argc, const char* const* argv);

}  // namespace desktop
