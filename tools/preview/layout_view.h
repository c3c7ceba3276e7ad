// A layout's objects on the screen, without the game behind them.
#pragma once

#include <string>
#include <vector>

#include "desktop/drawing/bitmap.h"

namespace engine {
class Engine;
}

namespace preview {

struct LayoutView {
  std::vector<std::string> modules;
  std::vector<std::string> objects;    // "name", or "name@x:y"
  std::vector<std::string> variables;  // "name=value"
  std::vector<std::string> shown;
  std::vector<std::string> hidden;
  std::vector<std::string> played;  // "object:sequence"
  double time = 0;
  double zoom = 1;
  bool areas = false;
};

// Throws ContentError for a malformed layout.
desktop::Bitmap DrawLayout(engine::Engine& engine, const LayoutView& view);

}  // namespace preview
