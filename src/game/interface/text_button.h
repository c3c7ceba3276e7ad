// A button that is only a word, with its origin at the word's right end.
#pragma once

#include "engine/scene.h"

namespace game {

// Makes the click area follow the label, whose length differs from language to language.
inline void FitToLabel(const engine::Object& button, const engine::Object& label) {
  constexpr double PADDING = 10;
  const engine::Vec2 size = label.DrawnSize() + engine::Vec2{PADDING, PADDING};
  button.SetInputRect(engine::Rect{-size.x, -size.y / 2, size.x + PADDING, size.y});
}

}  // namespace game
