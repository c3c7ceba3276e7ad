#include "desktop/drawing/prefetcher.h"

#include <chrono>
#include <unordered_set>

#include "desktop/drawing/placement.h"

namespace desktop {
namespace {

constexpr std::size_t MOST_AT_ONCE = 3;  // leaves threads free for a picture that is wanted now
// Writing out a picture's source is work for the frame's own thread.
constexpr std::chrono::milliseconds TIME_A_FRAME{1};

}  // namespace

std::size_t Prefetcher::Plan(const engine::DrawList& upcoming, const Viewport& viewport, std::size_t bytes) {
  std::vector<Wish> wishes;
  std::unordered_set<std::string_view> seen;
  for (const engine::DrawItem& item : upcoming.items) {
    if (item.box.w > 0 && item.box.h > 0 && seen.insert(item.picture).second)
      wishes.push_back({item.picture, PictureShape(item, viewport)});
  }
  std::ranges::stable_sort(wishes, std::greater(), &Wish::Bytes);

  waiting_.clear();
  // What the screen uses stays whatever the plan, its texts among it: the plan makes room for it first, so
  // that the cache's budget holds both, and what is made ready is not dropped again before it is shown.
  std::size_t planned = cache_.InUseBytes();
  bytes -= std::min(bytes, planned);
  for (Wish& wish : wishes) {
    if (wish.Bytes() > bytes) continue;
    // What is kept may take more than the wish, with its halved bitmaps or a larger part: it fills the room
    // at most, and what comes after it then has none.
    const std::optional<std::size_t> kept = cache_.Keep(wish.picture, wish.shape);
    const std::size_t takes = kept.value_or(wish.Bytes());
    bytes -= std::min(bytes, takes);
    planned += takes;
    if (!kept) waiting_.push_back(std::move(wish));
  }
  return planned;
}

void Prefetcher::Continue() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + TIME_A_FRAME;
  for (; !waiting_.empty() && cache_.Unfinished() < MOST_AT_ONCE && Clock::now() < deadline;
       waiting_.pop_front())
    cache_.Request(waiting_.front().picture, waiting_.front().shape);
}

}  // namespace desktop
