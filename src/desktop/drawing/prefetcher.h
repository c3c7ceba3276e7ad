// Has pictures rasterised before they are shown, a few at a time, so that no frame waits long for them.
#pragma once

#include "desktop/drawing/raster_cache.h"
#include "desktop/drawing/viewport.h"

namespace desktop {

class Prefetcher {
 public:
  explicit Prefetcher(RasterCache& cache) : cache_(cache) {}

  // Replaces the last plan. The largest pictures come first, and no more than fit into `bytes`. Answers what
  // those take.
  std::size_t Plan(const engine::DrawList& upcoming, const Viewport& viewport, std::size_t bytes);
  // A frame's share of the work.
  void Continue();
  void Cancel() { waiting_.clear(); }
  bool Idle() const { return waiting_.empty(); }

 private:
  struct Wish {
    std::string picture;
    RasterShape shape;

    std::size_t Bytes() const { return shape.Bytes(); }
  };

  RasterCache& cache_;
  std::deque<Wish> waiting_;
};

}  // namespace desktop
