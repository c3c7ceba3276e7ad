/*
 * Loads the palette once, on construction, and then answers lookups by name or by literal colour.
 * Each entry of the file becomes an SVG gradient element in one map, and a paint also leaves its
 * light colour in a second map, so a plain gradient can fill a shape but cannot be named as a
 * colour. Errors in the file go to the log instead of the caller, while a bad colour in an
 * element's attribute is rejected there.
 */
#include "engine/content/palette.h"

#include <charconv>

#include "engine/assets.h"
#include "engine/content/attributes.h"
#include "engine/content/words.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr char PALETTE_FILE[] = "assets/palette.xml";

// Takes "#" with three or six hex digits. The parse has to reach the end of the text, so "#12g" is
// refused.
std::optional<Color> ParseHex(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7)) return std::nullopt;
  unsigned value = 0;
  const char* end = text.data() + text.size();
  if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return std::nullopt;
  const int bits = text.size() == 4 ? 4 : 8;
  // The largest value of a channel, 15 or 255, which brings both forms to the range 0 to 1. "#f80"
  // gives 15/15, 8/15 and 0, the same as "#ff8800" with 255/255, 136/255 and 0.
  const unsigned full = (1u << bits) - 1;
  const auto channel = [&](int place) {
    return static_cast<double>((value >> (place * bits)) & full) / full;
  };
  return Color{channel(2), channel(1), channel(0)};
}

Element LinearGradient(std::string_view light, std::string_view dark) {
  const auto stop = [](const char* offset, std::string_view color) {
    return Element{.tag = "stop", .attributes = {{"offset", offset}, {"stop-color", std::string(color)}}};
  };
  // With x2 at 0 and y2 at 1 the gradient runs from top to bottom; SVG's default is left to right.
  return {.tag = "linearGradient",
          .attributes = {{"x2", "0"}, {"y2", "1"}},
          .children = {stop("0", light), stop("1", dark)}};
}

}  // namespace

Palette::Palette(const Assets& assets, Log& log) : log_(log) {
  const auto xml = assets.Read(PALETTE_FILE);
  if (!xml) return;
  try {
    // An entry that throws ends the loop, and those added before it stay usable.
    for (const Element& entry : ParseXml(*xml, PALETTE_FILE).children) Add(entry);
  } catch (const ContentError& error) {
    log.Miss("error", error.what());
  }
}

void Palette::Add(const Element& entry) {
  Attributes attributes(entry);
  if (entry.tag != "paint") {
    gradients_[attributes.Required("id")] = entry;
    return;
  }
  const std::string name = attributes.Required("name");
  gradients_[name] = LinearGradient(attributes.Required("light"), attributes.Required("dark"));
  // Required has already made sure that the attribute exists, and ReadColor comes back empty only
  // for a missing one, so there is a value to take.
  light_colors_[name] = *ReadColor(attributes, "light");
}

std::optional<Element> Palette::Gradient(const std::string& paint) const {
  if (const auto named = gradients_.find(paint); named != gradients_.end()) return named->second;
  const auto colors = Split(paint);
  // A single colour is both front and back, which gives an even fill. Only hex forms pass, since
  // the text goes into the SVG as written.
  if (!colors.empty() && colors.size() <= 2 && ParseHex(colors.front()) && ParseHex(colors.back())) {
    return LinearGradient(colors.front(), colors.back());
  }
  log_.Miss("paint", paint);
  return std::nullopt;
}

// Names come first, then numbers, then hex. Three numbers are taken as they stand, with no check
// of their range.
std::optional<Color> Palette::ParseColor(std::string_view text) const {
  if (const auto named = light_colors_.find(text); named != light_colors_.end()) return named->second;
  const auto numbers = ParseNumbers(text);
  if (numbers && numbers->size() == 3) return Color{(*numbers)[0], (*numbers)[1], (*numbers)[2]};
  return ParseHex(text);
}

std::optional<Color> Palette::ReadColor(Attributes& attributes, std::string_view name) const {
  const auto text = attributes.Text(name);
  if (!text) return std::nullopt;
  const auto color = ParseColor(*text);
  if (!color) attributes.Reject(name, "is not a colour");
  return color;
}

}  // namespace engine
