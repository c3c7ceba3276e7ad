// Keeps the screen's pixels, and repaints only what differs from the last frame: around the stamps that came,
// went or moved when the others keep their order, else the tiles whose stamps differ. While only the upper
// stamps move, what lies under them is kept composed, so that each frame draws only the moving ones over it.
#pragma once

#include <array>
#include <atomic>
#include <optional>
#include <span>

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
  // Answers the parts of the screen that were repainted, joined where they line up. Without `may_keep`, and
  // when much of the screen changes, it keeps no more pixels than the screen's.
  std::vector<PixelRect> Compose(const std::vector<Stamp>& stamps, bool may_keep = true);
  // Its own screen: empty while it paints into memory lent to it.
  const Bitmap& Screen() const { return screen_; }
  // The pixels that the last frame's stamps were drawn over, counted once for each stamp.
  std::int64_t StampPixels() const { return stamp_pixels_; }

 private:
  struct Drawn {
    std::uint64_t hash;
    PixelRect bounds;
  };

  // What MovedParts works in, kept from frame to frame.
  struct MovedScratch {
    std::vector<std::pair<std::uint64_t, int>> was, is;  // each frame's hashes, sorted, with their places
    std::vector<bool> was_stays, is_stays;
    std::vector<PixelRect> changed;
    std::vector<std::vector<PixelRect>> rows;
  };

  struct JoinScratch {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> by_span;
    std::vector<std::uint8_t> begins;
  };

  void SortIntoRows(const std::vector<Stamp>& stamps);
  std::optional<std::vector<PixelRect>> MovedParts(const std::vector<Drawn>& drawn);
  std::vector<PixelRect> ChangedTiles(const std::vector<Drawn>& drawn);
  std::vector<std::uint64_t> TileHashes(const std::vector<Drawn>& drawn) const;
  void PaintLayers(PixelRows rows, const PixelRect& part, std::span<const Stamp* const> stamps);
  void Paint(const PixelRect& part);
  void PaintStill(const PixelRect& part);
  bool KeepStill(std::size_t still);
  void ComposeStillUnder(const std::vector<PixelRect>& parts);
  void ForgetStill();
  void ApplyGamma(const PixelRect& part);

  Bitmap screen_{0, 0};
  PixelRows target_{screen_};                    // what is painted into: the screen, or lent memory
  bool forgotten_ = true;                        // everything is to be repainted
  std::vector<Drawn> last_;                      // what the screen shows, back to front
  std::vector<std::uint64_t> tile_hashes_;       // of last_'s tiles, or empty when not worked out
  std::vector<std::vector<const Stamp*>> rows_;  // what touches each row of tiles, back to front
  const Stamp* first_ = nullptr;                 // of this frame's stamps
  MovedScratch moved_scratch_;
  JoinScratch join_scratch_;
  // The lowest stamps that stay as they were, composed without gamma, in the tiles marked ready: the frames
  // that move only what lies above them start from there.
  Bitmap still_{0, 0};
  std::size_t still_count_ = 0;
  std::vector<std::uint8_t> still_ready_;
  int raised_for_ = 0;        // frames in which more stayed than are kept
  std::size_t raise_to_ = 0;  // the fewest that stayed in those
  std::atomic<std::int64_t> stamp_pixels_ = 0;
  double gamma_ = 1;
  std::array<std::uint8_t, 256> gamma_curve_{};
  Workers workers_;
};

}  // namespace desktop
