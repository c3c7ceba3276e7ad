// Draws the engine's draw lists into memory, at the screen's own resolution. The window and screenshots share
// it.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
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
  KEEP_PACE,  // it waits for none: another size of one stands in, or a later frame draws it
};

class Renderer {
 public:
  Renderer(engine::Pictures& pictures, engine::Log& log);
  ~Renderer();

  // Answers the parts of the screen that changed: none, when the list shows what the last one did. It paints
  // into its own screen, or into the memory given, which is to keep its pixels from frame to frame.
  std::vector<PixelRect> Render(const engine::DrawList& list, const Viewport& viewport, double gamma = 1,
                                Patience patience = Patience::WAIT, std::optional<PixelRows> into = {});
  // Its own screen: empty when the last frame was painted elsewhere.
  const Bitmap& Screen() const;
  // The next frame paints the whole screen.
  void RepaintAll();
  // The next frames get these pictures ready in the background, as many as the cache has room for.
  void Expect(const engine::DrawList& upcoming, const Viewport& viewport);

  void ReleasePictures();
  // While a level is read: no picture begins, and those under way end first, as far as the deadline. The
  // library's tree of a large source would otherwise lie among the level's own objects, and its free room
  // stay behind among them for as long as the level is played.
  void PauseRasterising(std::chrono::steady_clock::time_point deadline);
  void ResumeRasterising();
  std::size_t CachedBytes() const;
  // Of them, what the last frame neither drew nor had made ready: kept only while the budget allows.
  std::size_t IdleBytes() const;
  std::size_t RasterisingBytes() const;  // what the pictures under way will take
  bool Busy() const;                     // pictures are being rasterised in the background
  // The pictures that the last frame showed but could not draw, as none of their sizes was ready.
  int PicturesMissed() const;
  // The screen's pixels that the last frame drew a picture or a text over, counted once for each.
  std::int64_t StampPixels() const;
  // Until those are done, or the deadline.
  void AwaitPictures(std::chrono::steady_clock::time_point deadline);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace desktop
