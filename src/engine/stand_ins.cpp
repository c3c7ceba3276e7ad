/*
 * Estimates a text's size without a font, by walking its letters and giving them one width, with
 * no regard for word ends.
 */
#include "engine/stand_ins.h"

#include <algorithm>

#include "engine/draw_list.h"

namespace engine {
namespace {

// As factors of the font size.
constexpr double LETTER_WIDTH = 0.5;
constexpr double LINE_HEIGHT = 1.3;

// Later bytes of a UTF-8 letter read 10xxxxxx and add no width.
bool StartsLetter(char byte) { return (byte & 0xc0) != 0x80; }

}  // namespace

Vec2 StandIns::Measure(const StyledText& text) {
  if (text.spans.empty()) return {};
  const double letter = text.style.size * LETTER_WIDTH;
  double widest = 0;
  double width = 0;
  int lines = 1;
  for (const auto& span : text.spans) {
    for (const char byte : span.text) {
      if (!StartsLetter(byte)) continue;
      // Size 20 makes letters 10 wide, so a wrap of 45 breaks before the fifth: five letters
      // measure 40 by 52.
      if (byte == '\n' || (text.style.wrap > 0 && width + letter > text.style.wrap)) {
        ++lines;
        width = 0;
      }
      if (byte != '\n') width += letter;
      widest = std::max(widest, width);
    }
  }
  return {widest, lines * text.style.size * LINE_HEIGHT};
}

}  // namespace engine
