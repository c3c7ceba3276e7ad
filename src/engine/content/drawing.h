// A picture as content describes it: a PNG file, or SVG that may still use icons, paints and other pictures.
#pragma once

#include <string>

#include "engine/content/element.h"
#include "engine/geometry.h"

namespace engine {

struct Drawing {
  Vec2 size;
  Rect view;  // the part of the body's space that fills the picture
  std::string png_file;
  Element body;  // a <g>
};

// Each throws ContentError.
Drawing PngDrawing(const std::string& res, const std::string& file);
Drawing SvgDrawing(Element svg);
// A <picture> of a pictures.xml.
Drawing RecipeDrawing(const Element& recipe);

Drawing IconDrawing(const std::string& icon, const std::string& paint, Vec2 size);
Drawing FallbackDrawing();

}  // namespace engine
