// Keeps the screen's pixels, and repaints only what differs from the last frame: around the stamps that came,
// went or moved when the others keep their order, else the tiles whose stamps differ.
#pragma once

#include <array>
#include <optional>

#include "desktop/drawing/stamp.h"
#include "desktop/workers.h"

namespace desktop {

class Compositor {
 public:
  Compositor();

  // Paints into a bitmap of its own, of this size.
  void Resize(int width, int height);
  // Paints into memory that someone else keeps, from frame to frame, and keeps no screen of its own.
  void PaintInto(PixelRows rows);
  // The next frame repaints the whole screen.
  void Forget() { forgotten_ = true; }
  void SetGamma(double gamma);
  // Answers the parts of the screen that were repainted, joined where they line up.
  std::vector<PixelRect> Compose(const std::vector<Stamp>& stamps);
  // Its own screen: empty while it paints into memory lent to it.
  const Bitmap& Screen() const { return screen_; }

 private:
  struct Drawn {
    std::uint64_t hash;
    PixelRect bounds;
  };

  void SortIntoRows(const std::vector<Stamp>& stamps);
  std::optional<std::vector<PixelRect>> MovedParts(const std::vector<Drawn>& drawn) const;
  std::vector<PixelRect> ChangedTiles(const std::vector<Drawn>& drawn);
  std::vector<std::uint64_t> TileHashes(const std::vector<Drawn>& drawn) const;
  void Paint(const PixelRect& part);
  void ApplyGamma(const PixelRect& part);

  Bitmap screen_{0, 0};
  PixelRows target_{screen_};                    // what is painted into: the screen, or lent memory
  bool forgotten_ = true;                        // everything is to be repainted
  std::vector<Drawn> last_;                      // what the screen shows, back to front
  std::vector<std::uint64_t> tile_hashes_;       // of last_'s tiles, or empty when not worked out
  std::vector<std::vector<const Stamp*>> rows_;  // what touches each row of tiles, back to front
  double gamma_ = 1;
  std::array<std::uint8_t, 256> gamma_curve_{};
  Workers workers_;
};

}  // namespace desktop
