// Where the field lies on a screen of any size: as large as fits, centred, with black bars around it.
#pragma once

#include "desktop/drawing/bitmap.h"
#include "engine/geometry.h"

namespace desktop {

// What an application width of 1024 or 1366 shows of the field.
constexpr engine::Rect VisibleField(int width) {
  return {(engine::FIELD_SIZE.x - width) / 2, 0, 1.0 * width, engine::FIELD_SIZE.y};
}

struct Viewport {
  Viewport(int width, int height, const engine::Rect& field)
      : width(width), height(height), scale(std::min(width / field.w, height / field.h)) {
    const int shown_width = std::lround(field.w * scale);
    const int shown_height = std::lround(field.h * scale);
    const int left = (width - shown_width) / 2;
    const int top = (height - shown_height) / 2;
    shown = {left, top, left + shown_width, top + shown_height};
    to_screen = {{scale, 0}, {0, scale}, {left - field.x * scale, top - field.y * scale}};
  }

  int width;
  int height;
  double scale;  // pixels to a field unit
  PixelRect shown;
  engine::Transform to_screen;
};

}  // namespace desktop
