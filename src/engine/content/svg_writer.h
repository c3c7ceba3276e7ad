// Turns a drawing into one standard SVG document, with its icons, paints and placed pictures written out.
#pragma once

#include <functional>
#include <string>

namespace engine {

class IconSet;
class Palette;
struct Drawing;

// Answers the drawing at a resource path, or a fallback.
using DrawingLookup = std::function<const Drawing&(const std::string& res)>;

// Throws ContentError.
std::string WriteSvg(const Drawing& drawing, const Palette& palette, IconSet& icons,
                     const DrawingLookup& lookup);

}  // namespace engine
