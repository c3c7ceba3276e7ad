// A player's name in a dialog: shown as it stands, and in smaller letters when it is long.
#pragma once

#include <string>

#include "engine/scene.h"

namespace game {

inline void ShowPlayerName(const engine::Object& text, const std::string& name) {
  constexpr double FONT_SIZE = 26;
  constexpr double MAX_WIDTH = 460;

  engine::TextStyle style = text->lettering->style;
  style.size = FONT_SIZE;
  const double width = text.SetRawText(name).SetStyle(style).DrawnSize().x;
  if (width <= MAX_WIDTH) return;
  style.size *= MAX_WIDTH / width;
  text.SetStyle(style);
}

}  // namespace game
