// The pixels of pictures and texts at the sizes in use. Pictures are rasterised in the background, and what
// has gone unused the longest is dropped when the cache outgrows its budget.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <unordered_map>

#include "desktop/drawing/rasterise.h"
#include "desktop/drawing/typesetter.h"
#include "desktop/workers.h"
#include "engine/draw_list.h"

namespace desktop {

class Raster {
 public:
  Raster(std::uint64_t id, Bitmap bitmap, engine::Rect box, bool flat = false)
      : id(id), box(box), opaque(bitmap.IsOpaque()), flat(flat) {
    levels_.push_back(std::move(bitmap));
  }

  // The bitmap, halved this many times.
  const Bitmap& Level(int halvings);
  std::size_t Bytes() const;

  const std::uint64_t id;  // never used again
  const engine::Rect box;  // where the item's box lies in the pixels
  const bool opaque;
  // Every pixel of the picture is the same: a small patch of them stands for it, its box in the middle.
  const bool flat;

 private:
  std::deque<Bitmap> levels_;
};

// The memory that the rasterisations under way may take at once: one that would take it past the bound
// waits for others to end, unless it is alone.
class MemoryGate {
 public:
  explicit MemoryGate(std::size_t bound) : bound_(bound) {}
  void Enter(std::size_t bytes);
  void Leave(std::size_t bytes);
  // Lets none enter until it is opened, and waits until those inside have left, or the deadline. Whether
  // they have.
  bool Close(std::chrono::steady_clock::time_point deadline);
  void Open();

  // Within the bound while it lasts.
  class Pass {
   public:
    Pass(MemoryGate& gate, std::size_t bytes) : gate_(gate), bytes_(bytes) { gate_.Enter(bytes_); }
    Pass(const Pass&) = delete;
    ~Pass() { gate_.Leave(bytes_); }

    // Takes more, once it is known how much. It holds nothing while it waits, so that two that grow at
    // once never wait for each other.
    void Grow(std::size_t more) {
      gate_.Leave(bytes_);
      bytes_ += more;
      gate_.Enter(bytes_);
    }

   private:
    MemoryGate& gate_;
    std::size_t bytes_;
  };

 private:
  const std::size_t bound_;
  std::mutex mutex_;
  std::condition_variable free_;
  std::size_t taken_ = 0;
  bool closed_ = false;
};

class RasterCache {
 public:
  RasterCache(engine::Pictures& pictures, engine::Log& log);

  // Starts the work, unless it is done or under way. While an earlier frame's shape of the
  // picture is unfinished no other is begun, so that resizing the window does not pile up work.
  void Request(const std::string& picture, const RasterShape& shape);
  // Whether this shape is done or under way. If so it counts as used now, and the answer is what it takes
  // beyond InUseBytes: nothing if the last frame used it already, a picture of one colour little, one under
  // way the whole shape.
  std::optional<std::size_t> Keep(const std::string& picture, const RasterShape& shape);
  // Waits for the work on one picture, until the deadline at most, or on all.
  void Await(const std::string& picture,
             std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());
  void AwaitAll(
      std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());
  // Takes in the finished pictures.
  void Collect();
  // No rasterisation begins until Resume, and those under way are waited for, until the deadline at most.
  void Pause(std::chrono::steady_clock::time_point deadline) { working_.Close(deadline); }
  void Resume() { working_.Open(); }
  // Until a picture is ready in this shape, another shape of it stands in; null if there is none.
  Raster* Picture(const std::string& picture, const RasterShape& shape);
  // Texts are set on the frame's thread. One that may wait is null once this frame has spent its share on
  // setting texts: a later frame sets it.
  Raster* Text(const engine::StyledText& text, double scale, bool may_wait = false);

  // What this frame used stays, whatever the budget.
  void EndFrame(std::size_t budget);
  void Clear();
  std::size_t Bytes() const;
  // What the pictures under way will take when they are done.
  std::size_t PendingBytes() const;
  // What the last frame used, the texts among it, and what was made ready for it or asked for meanwhile.
  std::size_t InUseBytes() const { return in_use_bytes_; }
  // What of Bytes the last frame neither drew nor had made ready: what stays only while the budget has room.
  std::size_t IdleBytes() const;
  std::size_t Unfinished() const { return pending_.size(); }

 private:
  struct Entry {
    RasterShape shape;        // of a picture
    engine::StyledText text;  // of a text
    double text_scale = 0;
    std::future<std::optional<Bitmap>> pending;
    std::optional<Raster> raster;
    std::uint64_t last_used = 0;
  };

  engine::Pictures& pictures_;
  engine::Log& log_;
  Typesetter typesetter_;
  std::unordered_map<std::string, std::list<Entry>> entries_;  // by resource path, or by a text's first span
  std::vector<std::pair<std::string, Entry*>> pending_;
  std::uint64_t frame_ = 0;
  std::size_t in_use_bytes_ = 0;
  std::chrono::steady_clock::duration text_time_{};  // this frame's
  std::uint64_t last_id_ = 0;
  bool grew_ = false;
  std::shared_ptr<std::atomic<bool>> cleared_ = std::make_shared<std::atomic<bool>>(false);
  std::mutex writing_;  // a picture's source
  MemoryGate working_;
  Workers lettering_{1};  // rasterises the pictures that hold text, for the workers
  Workers workers_;
};

}  // namespace desktop
