// The shared paints and gradients of assets/palette.xml, and the colours that content names.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/element.h"
#include "engine/geometry.h"

namespace engine {

class Assets;
class Attributes;
class Log;

class Palette {
 public:
  Palette(const Assets& assets, Log& log);

  // The SVG definition of a paint's name, or of two colours. An unknown paint is a miss, and has none.
  std::optional<Element> Gradient(const std::string& paint) const;
  // "#rgb", "#rrggbb", three numbers, or a paint's name for its light colour.
  std::optional<Color> ParseColor(std::string_view text) const;
  std::optional<Color> ReadColor(Attributes& attributes, std::string_view name) const;

 private:
  void Add(const Element& entry);

  Log& log_;
  std::map<std::string, Element, std::less<>> gradients_;
  std::map<std::string, Color, std::less<>> light_colors_;
};

}  // namespace engine
