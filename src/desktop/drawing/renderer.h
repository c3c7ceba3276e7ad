// Draws the engine's draw lists into memory, at the screen's own resolution. The window and screenshots share
// it.
#pragma once

#include <memory>
#include <vector>

#include "desktop/drawing/viewport.h"

namespace engine {
class Log;
class Pictures;
struct DrawList;
}  // namespace engine

namespace desktop {

// What a frame does about pictures that are still being rasterised.
enum class Patience {
  WAIT,       // the same list always gives the same pixels
  KEEP_PACE,  // they join a later frame, unless the screen would be bare without them
};

class Renderer {
 public:
  Renderer(engine::Pictures& pictures, engine::Log& log);
  ~Renderer();

  // Answers the parts of the screen that changed: none, when the list shows what the last one did.
  std::vector<PixelRect> Render(const engine::DrawList& list, const Viewport& viewport, double gamma = 1,
                                Patience patience = Patience::WAIT);
  const Bitmap& Screen() const;

  void ReleasePictures();
  std::size_t CachedBytes() const;
  bool Busy() const;  // pictures are being rasterised in the background

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace desktop
