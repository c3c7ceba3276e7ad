// Shows the engine's current cursor as the desktop's own, so that it moves without waiting for a frame.
#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "desktop/owned.h"

namespace engine {
class Engine;
}

namespace desktop {

class MouseCursor {
 public:
  // `scale` is the window's, in points to a field unit.
  void Update(engine::Engine& engine, double scale);

 private:
  using Cursor = Owned<SDL_Cursor, SDL_FreeCursor>;

  SDL_Cursor* Choose(engine::Engine& engine);

  double scale_ = 0;
  std::map<std::string, Cursor> pictures_;
  std::map<SDL_SystemCursor, Cursor> system_;
};

}  // namespace desktop
