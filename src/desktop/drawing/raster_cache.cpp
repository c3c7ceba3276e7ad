#include "desktop/drawing/raster_cache.h"

#include <utility>

#include "desktop/drawing/fonts.h"
#include "engine/frame_costs.h"
#include "engine/log.h"

namespace desktop {
namespace {

constexpr unsigned RASTER_THREADS = 4;
// A picture of one colour, such as the black that dims the screen, is kept as a patch of this side.
constexpr int FLAT_SIDE = 8;
constexpr double FLAT_MARGIN = 2;
// And the library's tree of a source takes this many times the source's text: 16 to 22 times, measured on
// the rooms' backdrops. A room's small thumbnail has all of its backdrop's source.
constexpr std::size_t TREE_FACTOR = 20;
// Of all rasterisations at once. More only adds to the peaks: the rooms ahead are begun early enough.
constexpr std::size_t WORKING_BYTES = 8 << 20;
// The time a frame that keeps pace spends on setting new texts, beyond which the rest wait for the next
// frames: a menu or a dialog that shows a hundred at once would otherwise take one long frame. A single text
// is always set.
constexpr std::chrono::milliseconds TEXT_TIME_A_FRAME{4};

bool IsFlat(const Bitmap& bitmap) {
  const Pixel first = bitmap.Row(0)[0];
  for (int y = 0; y < bitmap.Height(); ++y) {
    if (std::any_of(bitmap.Row(y), bitmap.Row(y) + bitmap.Width(),
                    [=](Pixel pixel) { return pixel != first; }))
      return false;
  }
  return true;
}

// The picture as it is kept: a patch, if it is flat and may be shown so. A patch stands for the whole
// picture, of which the pixels may have held only the part on the screen: such as the black behind a film,
// which is four screens large.
Bitmap Kept(Bitmap bitmap, const RasterShape& shape) {
  const bool large = bitmap.Width() > FLAT_SIDE && bitmap.Height() > FLAT_SIDE;
  if (!shape.upright || shape.corner != engine::Vec2{} || !large || !IsFlat(bitmap)) return bitmap;
  Bitmap patch(FLAT_SIDE, FLAT_SIDE);
  for (int y = 0; y < FLAT_SIDE; ++y) std::fill_n(patch.Row(y), FLAT_SIDE, bitmap.Row(0)[0]);
  return patch;
}

}  // namespace

void MemoryGate::Enter(std::size_t bytes) {
  std::unique_lock lock(mutex_);
  free_.wait(lock, [&] { return !closed_ && (taken_ == 0 || taken_ + bytes <= bound_); });
  taken_ += bytes;
}

bool MemoryGate::Close(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  closed_ = true;
  return free_.wait_until(lock, deadline, [&] { return taken_ == 0; });
}

void MemoryGate::Open() {
  {
    const std::lock_guard lock(mutex_);
    closed_ = false;
  }
  free_.notify_all();
}

void MemoryGate::Leave(std::size_t bytes) {
  {
    const std::lock_guard lock(mutex_);
    taken_ -= bytes;
  }
  free_.notify_all();
}

const Bitmap& Raster::Level(int halvings) {
  while (std::ssize(levels_) <= halvings) levels_.push_back(levels_.back().Halved());
  return levels_[halvings];
}

std::size_t Raster::Bytes() const {
  std::size_t bytes = 0;
  for (const Bitmap& level : levels_) bytes += level.Bytes();
  return bytes;
}

RasterCache::RasterCache(engine::Pictures& pictures, engine::Log& log)
    : pictures_(pictures), log_(log), working_(WORKING_BYTES), workers_(RASTER_THREADS) {
  UseOwnFonts();  // some pictures hold text
}

void RasterCache::Request(const std::string& picture, const RasterShape& shape) {
  auto& shapes = entries_[picture];
  if (std::ranges::any_of(shapes, [&](const Entry& entry) { return entry.shape.Covers(shape); })) return;
  const auto overdue = [&](const Entry& entry) { return entry.pending.valid() && entry.last_used < frame_; };
  if (std::ranges::any_of(shapes, overdue)) return;
  Entry& entry = shapes.emplace_front();
  entry.shape = shape;
  entry.last_used = frame_;
  // Writing out the source of a large picture takes milliseconds, which the frame does not wait for. One
  // job at a time writes, so that the game's own calls on the pictures never queue behind several.
  entry.pending = workers_.Submit([this, picture, shape, cleared = cleared_]() -> std::optional<Bitmap> {
    if (*cleared) return std::nullopt;  // nobody waits for it any more
    // The source, which may be large, is held within the bound too.
    MemoryGate::Pass pass(working_, RasterisingBytes(shape));
    engine::PictureSource source;
    {
      const std::lock_guard one_at_a_time(writing_);
      if (*cleared) return std::nullopt;
      source = pictures_.Source(picture);
    }
    pass.Grow(TREE_FACTOR * source.svg.size());
    // Each thread that sets letters keeps the typeface's files and caches of its own.
    std::optional<Bitmap> bitmap =
        source.svg.find("<text") == std::string::npos
            ? Rasterise(source, shape)
            : lettering_.Submit([&source, &shape] { return Rasterise(source, shape); }).get();
    if (bitmap) bitmap = Kept(std::move(*bitmap), shape);
    return bitmap;
  });
  pending_.emplace_back(picture, &entry);
  grew_ = true;
}

std::optional<std::size_t> RasterCache::Keep(const std::string& picture, const RasterShape& shape) {
  auto& shapes = entries_[picture];
  const auto entry =
      std::ranges::find_if(shapes, [&](const Entry& entry) { return entry.shape.Covers(shape); });
  if (entry == shapes.end()) return std::nullopt;
  if (entry->last_used + 1 == frame_) return 0;  // in InUseBytes already
  if (!entry->raster) return entry->shape.Bytes();
  entry->last_used = frame_;
  return entry->raster->Bytes();
}

void RasterCache::Await(const std::string& picture, std::chrono::steady_clock::time_point deadline) {
  const engine::Costing costing(engine::Cost::PICTURE_WAIT);
  for (const auto& [name, entry] : pending_) {
    if (name == picture) entry->pending.wait_until(deadline);
  }
  Collect();
}

void RasterCache::AwaitAll(std::chrono::steady_clock::time_point deadline) {
  const engine::Costing costing(engine::Cost::PICTURE_WAIT);
  for (const auto& [name, entry] : pending_) entry->pending.wait_until(deadline);
  Collect();
}

void RasterCache::Collect() {
  std::erase_if(pending_, [&](const auto& work) {
    const auto& [picture, entry] = work;
    if (entry->pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    std::optional<Bitmap> pixels = entry->pending.get();
    if (!pixels) log_.Miss("readable picture", picture);
    const PixelRect part = entry->shape.Part();
    const bool flat = pixels && pixels->Width() != part.Width();  // only a patch was kept
    if (flat) {
      const engine::Rect box{FLAT_MARGIN, FLAT_MARGIN, FLAT_SIDE - 2 * FLAT_MARGIN,
                             FLAT_SIDE - 2 * FLAT_MARGIN};
      entry->raster.emplace(++last_id_, std::move(*pixels), box, true);
    } else if (pixels) {
      // The item's box is the whole picture's, of which the pixels may hold a part.
      const engine::Rect box{-1.0 * part.left, -1.0 * part.top, 1.0 * entry->shape.width,
                             1.0 * entry->shape.height};
      entry->raster.emplace(++last_id_, std::move(*pixels), box);
    } else {
      entry->raster.emplace(++last_id_, Bitmap(1, 1), engine::Rect{0, 0, 1, 1});
    }
    // A picture made ready ahead is as new as the frame that finds it done: otherwise it would be the
    // first to make way, before those of the places just left.
    entry->last_used = frame_;
    grew_ = true;
    return true;
  });
}

Raster* RasterCache::Picture(const std::string& picture, const RasterShape& shape) {
  // The shape itself, or else one that holds all it shows, or else the whole picture at another size.
  const auto rank = [&](const Entry& entry) {
    if (entry.shape.Covers(shape)) return 3;
    return entry.shape.part.Empty() ? 2 : 1;
  };
  Entry* found = nullptr;
  for (Entry& entry : entries_[picture]) {
    if (entry.raster && entry.text_scale == 0 && (!found || rank(entry) > rank(*found))) found = &entry;
  }
  if (!found) return nullptr;
  found->last_used = frame_;
  return &*found->raster;
}

Raster* RasterCache::Text(const engine::StyledText& text, double scale, bool may_wait) {
  auto& forms = entries_[text.spans.front().text];
  auto entry =
      std::ranges::find_if(forms, [&](const Entry& e) { return e.text_scale == scale && e.text == text; });
  if (entry == forms.end()) {
    if (may_wait && text_time_ >= TEXT_TIME_A_FRAME) return nullptr;
    const auto start = std::chrono::steady_clock::now();
    entry = forms.emplace(forms.begin());
    entry->text = text;
    entry->text_scale = scale;
    const engine::Costing costing(engine::Cost::TEXT);
    auto [bitmap, margin, measured] = typesetter_.Draw(text, scale);
    const engine::Vec2 size = measured * scale;
    entry->raster.emplace(++last_id_, std::move(bitmap),
                          engine::Rect{1.0 * margin, 1.0 * margin, size.x, size.y});
    grew_ = true;
    text_time_ += std::chrono::steady_clock::now() - start;
  }
  entry->last_used = frame_;
  return &*entry->raster;
}

void RasterCache::EndFrame(std::size_t budget) {
  const std::uint64_t ended = frame_++;
  text_time_ = {};
  in_use_bytes_ = 0;
  for (const auto& [name, forms] : entries_) {
    for (const Entry& entry : forms) {
      if (entry.last_used == ended)
        in_use_bytes_ += entry.raster ? entry.raster->Bytes() : entry.shape.Bytes();
    }
  }
  if (!std::exchange(grew_, false)) return;
  // What is being rasterised counts already: otherwise, on the way into a room, the pictures of the last one
  // stay until the new room's are done, and the two add up.
  std::size_t bytes = Bytes() + PendingBytes();
  if (bytes <= budget) return;

  std::vector<Entry*> idle;
  for (auto& [name, forms] : entries_) {
    for (Entry& entry : forms) {
      // A patch takes next to nothing, and its picture would take a screen's worth or more again while it
      // is rasterised.
      if (entry.raster && !entry.raster->flat && entry.last_used < ended) idle.push_back(&entry);
    }
  }
  std::ranges::sort(idle, {}, &Entry::last_used);
  for (Entry* entry : idle) {
    if (bytes <= budget) break;
    bytes -= entry->raster->Bytes();
    entry->raster.reset();
  }
  for (auto& [name, forms] : entries_) {
    forms.remove_if([](const Entry& entry) { return !entry.raster && !entry.pending.valid(); });
  }
  std::erase_if(entries_, [](const auto& named) { return named.second.empty(); });
}

void RasterCache::Clear() {
  // The next level's pictures may have the same paths: the work still queued would read them.
  *cleared_ = true;
  cleared_ = std::make_shared<std::atomic<bool>>(false);
  pending_.clear();
  entries_.clear();
  in_use_bytes_ = 0;
}

std::size_t RasterCache::PendingBytes() const {
  std::size_t bytes = 0;
  for (const auto& [name, entry] : pending_) bytes += entry->shape.Bytes();
  return bytes;
}

std::size_t RasterCache::IdleBytes() const {
  std::size_t bytes = 0;
  for (const auto& [name, forms] : entries_) {
    for (const Entry& entry : forms)
      bytes += entry.raster && entry.last_used + 1 < frame_ ? entry.raster->Bytes() : 0;
  }
  return bytes;
}

std::size_t RasterCache::Bytes() const {
  std::size_t bytes = 0;
  for (const auto& [name, forms] : entries_) {
    for (const Entry& entry : forms) bytes += entry.raster ? entry.raster->Bytes() : 0;
  }
  return bytes;
}

}  // namespace desktop
