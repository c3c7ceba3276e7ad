#include "desktop/drawing/compositor.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_map>
#include <utility>

namespace desktop {
namespace {

constexpr int TILE_WIDTH = 16;
constexpr int TILE_HEIGHT = 8;
constexpr unsigned HELPER_THREADS = 5;
// Below it, waking them costs more than it saves: a few tens of microseconds, against well over a hundred
// for this many pixels under a stamp or two.
constexpr std::int64_t AREA_WORTH_THREADS = 60'000;
// When the stamps that came and went cover more than this part of the screen, they are found by tiles.
constexpr int MOST_MOVED = 8;
// Below the lowest stamp that moves, at least so many stay for what lies under the moving ones to be kept:
// a single backdrop is drawn as fast as it is copied.
constexpr std::size_t FEWEST_KEPT = 2;
// Frames in which more of the lowest stamps stay than are kept, before those are kept instead.
constexpr int FRAMES_BEFORE_KEEPING_MORE = 600;

int TilesFor(int pixels, int tile) { return (pixels + tile - 1) / tile; }

// Runs of tiles that line up in successive rows become one part, so that the display is sent fewer and
// larger pieces. The parts come row by row. Those of the same left and right are taken in turn, each joining
// the last begun of them if it ends where the part begins; sorted, rather than in a table, so that a frame
// allocates next to nothing for it.
std::vector<PixelRect> JoinRows(const std::vector<PixelRect>& parts,
                                std::vector<std::pair<std::uint64_t, std::uint32_t>>& by_span,
                                std::vector<std::uint8_t>& begins) {
  by_span.clear();
  for (std::uint32_t index = 0; index < parts.size(); ++index) {
    const PixelRect& part = parts[index];
    by_span.emplace_back(static_cast<std::uint64_t>(part.left) << 32 | static_cast<std::uint32_t>(part.right),
                         index);
  }
  std::ranges::sort(by_span);
  begins.assign(parts.size(), 0);
  std::vector<PixelRect> grown = parts;
  std::uint32_t last_begun = 0;  // of the span at hand
  for (std::size_t at = 0; at < by_span.size(); ++at) {
    const auto [span, index] = by_span[at];
    const bool same_span = at > 0 && by_span[at - 1].first == span;
    if (same_span && grown[last_begun].bottom == parts[index].top) {
      grown[last_begun].bottom = parts[index].bottom;
    } else {
      last_begun = index;
      begins[index] = 1;
    }
  }
  std::vector<PixelRect> joined;
  for (std::size_t index = 0; index < parts.size(); ++index) {
    if (begins[index]) joined.push_back(grown[index]);
  }
  return joined;
}

}  // namespace

Compositor::Compositor() : workers_(HELPER_THREADS) {}

void Compositor::Resize(int width, int height) {
  if (target_ == PixelRows(screen_) && width == screen_.Width() && height == screen_.Height()) return;
  screen_ = Bitmap(width, height);
  target_ = screen_;
  forgotten_ = true;
}

void Compositor::PaintInto(PixelRows rows) {
  if (rows == target_) return;
  if (screen_.Width() > 0) screen_ = Bitmap(0, 0);
  target_ = rows;
  forgotten_ = true;
}

void Compositor::SetGamma(double gamma) {
  if (gamma == gamma_) return;
  gamma_ = gamma;
  for (int level = 0; level < 256; ++level) {
    gamma_curve_[level] = std::lround(255 * std::pow(level / 255.0, 1 / gamma));
  }
  forgotten_ = true;
}

std::vector<PixelRect> Compositor::Compose(const std::vector<Stamp>& stamps, bool may_keep) {
  std::vector<Drawn> drawn;
  drawn.reserve(stamps.size());
  for (const Stamp& stamp : stamps) drawn.push_back({stamp.Hash(), stamp.bounds});
  SortIntoRows(stamps);
  first_ = stamps.data();
  std::optional<std::vector<PixelRect>> moved;
  if (!forgotten_) moved = MovedParts(drawn);
  const std::vector<PixelRect> parts = moved ? std::move(*moved) : ChangedTiles(drawn);
  if (moved) tile_hashes_.clear();  // worked out again from last_ when they are needed
  // The lowest stamps that are as they were. A film or a fade repaints by tiles, and is the fullest moment:
  // nothing more is kept then.
  std::size_t still = 0;
  if (moved && may_keep) {
    while (still < drawn.size() && still < last_.size() && drawn[still].hash == last_[still].hash) ++still;
  }
  forgotten_ = false;
  last_ = std::move(drawn);
  stamp_pixels_ = 0;
  const bool keeps_still = KeepStill(still);
  if (keeps_still) ComposeStillUnder(parts);
  const auto paint = [&](const PixelRect& part) { keeps_still ? PaintStill(part) : Paint(part); };
  std::int64_t area = 0;
  for (const PixelRect& part : parts) area += part.Area();
  if (area >= AREA_WORTH_THREADS) {
    workers_.ForEach(static_cast<int>(parts.size()), [&](int index) { paint(parts[index]); });
  } else {
    for (const PixelRect& part : parts) paint(part);
  }
  return JoinRows(parts, join_scratch_.by_span, join_scratch_.begins);
}

void Compositor::SortIntoRows(const std::vector<Stamp>& stamps) {
  rows_.resize(TilesFor(target_.height, TILE_HEIGHT));
  for (auto& row : rows_) row.clear();
  for (const Stamp& stamp : stamps) {
    for (int y = stamp.bounds.top / TILE_HEIGHT; y * TILE_HEIGHT < stamp.bounds.bottom; ++y)
      rows_[y].push_back(&stamp);
  }
}

// Where the others keep their order, a pixel outside every stamp that came or went is drawn by the same
// stamps as before, one over another in the same way: only the places of those that came and went change.
// Falling snow repaints the few pixels around each flake, and not the tiles that it touches.
std::optional<std::vector<PixelRect>> Compositor::MovedParts(const std::vector<Drawn>& drawn) {
  // Stamps are matched by what they draw: of those that draw alike, as many as are in both frames stay, the
  // earliest of each. By sorting rather than by a table of counts, a frame allocates nothing for it.
  MovedScratch& scratch = moved_scratch_;
  const auto by_hash = [](const std::vector<Drawn>& stamps,
                          std::vector<std::pair<std::uint64_t, int>>& into) {
    into.clear();
    for (int index = 0; index < std::ssize(stamps); ++index) into.emplace_back(stamps[index].hash, index);
    std::ranges::sort(into);
  };
  by_hash(last_, scratch.was);
  by_hash(drawn, scratch.is);
  scratch.was_stays.assign(last_.size(), false);
  scratch.is_stays.assign(drawn.size(), false);
  for (std::size_t was = 0, is = 0; was < scratch.was.size() && is < scratch.is.size();) {
    if (scratch.was[was].first < scratch.is[is].first) {
      ++was;
    } else if (scratch.is[is].first < scratch.was[was].first) {
      ++is;
    } else {
      scratch.was_stays[scratch.was[was++].second] = true;
      scratch.is_stays[scratch.is[is++].second] = true;
    }
  }
  std::vector<PixelRect>& changed = scratch.changed;
  changed.clear();
  for (std::size_t index = 0; index < drawn.size(); ++index) {
    if (!scratch.is_stays[index]) changed.push_back(drawn[index].bounds);
  }
  std::size_t in_order = 0;  // the next of this frame's that stayed
  std::int64_t area = 0;
  for (std::size_t index = 0; index < last_.size(); ++index) {
    if (!scratch.was_stays[index]) {
      changed.push_back(last_[index].bounds);
      area += last_[index].bounds.Area();
      continue;
    }
    while (!scratch.is_stays[in_order]) ++in_order;
    if (drawn[in_order++].hash != last_[index].hash) return std::nullopt;  // some changed places
  }
  for (const PixelRect& part : changed) area += part.Area();
  // Much that moves repaints less by tiles, which never paint a pixel twice.
  if (area > std::int64_t{target_.width} * target_.height / MOST_MOVED) return std::nullopt;

  // Each piece cut at the rows of tiles, and those that meet in a row joined, so that a row's pieces do not
  // overlap.
  std::vector<std::vector<PixelRect>>& rows = scratch.rows;
  rows.resize(rows_.size());
  for (std::vector<PixelRect>& row : rows) row.clear();
  const PixelRect whole{0, 0, target_.width, target_.height};
  for (const PixelRect& bounds : changed) {
    const PixelRect part = bounds & whole;
    if (part.Empty()) continue;
    for (int y = part.top / TILE_HEIGHT; y * TILE_HEIGHT < part.bottom; ++y) {
      rows[y].push_back(part & PixelRect{0, y * TILE_HEIGHT, target_.width, (y + 1) * TILE_HEIGHT});
    }
  }
  std::vector<PixelRect> parts;
  for (std::vector<PixelRect>& row : rows) {
    std::ranges::sort(row, {}, &PixelRect::left);
    const std::size_t first = parts.size();
    for (const PixelRect& part : row) {
      if (parts.size() > first && part.left <= parts.back().right) {
        PixelRect& joined = parts.back();
        joined = {joined.left, std::min(joined.top, part.top), std::max(joined.right, part.right),
                  std::max(joined.bottom, part.bottom)};
      } else {
        parts.push_back(part);
      }
    }
  }
  return parts;
}

std::vector<std::uint64_t> Compositor::TileHashes(const std::vector<Drawn>& drawn) const {
  const int columns = TilesFor(target_.width, TILE_WIDTH);
  std::vector<std::uint64_t> hashes(static_cast<std::size_t>(columns) *
                                    TilesFor(target_.height, TILE_HEIGHT));
  for (const Drawn& stamp : drawn) {
    for (int y = stamp.bounds.top / TILE_HEIGHT; y * TILE_HEIGHT < stamp.bounds.bottom; ++y) {
      for (int x = stamp.bounds.left / TILE_WIDTH; x * TILE_WIDTH < stamp.bounds.right; ++x) {
        hashes[y * columns + x] = MixHash(hashes[y * columns + x], stamp.hash);
      }
    }
  }
  return hashes;
}

std::vector<PixelRect> Compositor::ChangedTiles(const std::vector<Drawn>& drawn) {
  if (!forgotten_ && tile_hashes_.empty()) tile_hashes_ = TileHashes(last_);
  std::vector<std::uint64_t> hashes = TileHashes(drawn);
  const int columns = TilesFor(target_.width, TILE_WIDTH);
  std::vector<PixelRect> parts;
  const PixelRect whole{0, 0, target_.width, target_.height};
  for (int index = 0; index < std::ssize(hashes); ++index) {
    if (!forgotten_ && hashes[index] == tile_hashes_[index]) continue;
    const int left = index % columns * TILE_WIDTH;
    const int top = index / columns * TILE_HEIGHT;
    const PixelRect tile = PixelRect{left, top, left + TILE_WIDTH, top + TILE_HEIGHT} & whole;
    if (!parts.empty() && parts.back().top == top && parts.back().right == left) {
      parts.back().right = tile.right;
    } else {
      parts.push_back(tile);
    }
  }
  tile_hashes_ = std::move(hashes);
  return parts;
}

// Onto black, from the highest of the stamps that hides the part.
void Compositor::PaintLayers(PixelRows rows, const PixelRect& part, std::span<const Stamp* const> stamps) {
  const auto hides_part = [&](const Stamp* stamp) { return stamp->Hides(part); };
  const auto cover = std::find_if(stamps.rbegin(), stamps.rend(), hides_part);
  std::int64_t pixels = 0;
  if (cover == stamps.rend()) {
    for (int y = part.top; y < part.bottom; ++y)
      std::fill_n(rows.Row(y) + part.left, part.Width(), OPAQUE_BLACK);
  } else {
    (*cover)->DrawOntoBlack(rows, part);
    pixels += part.Area();
  }
  const auto above = cover == stamps.rend() ? stamps.begin() : cover.base();
  std::for_each(above, stamps.end(), [&](const Stamp* stamp) {
    stamp->Draw(rows, part);
    pixels += (part & stamp->bounds).Area();
  });
  stamp_pixels_ += pixels;
}

void Compositor::Paint(const PixelRect& part) {
  PaintLayers(target_, part, rows_[part.top / TILE_HEIGHT]);
  if (gamma_ != 1) ApplyGamma(part);
}

// The stamps that stay at the bottom are taken as they were composed, and the rest drawn over them. The
// pixels come out as Paint's: the stamps are the same, and each pixel of a stamp is the same whatever part
// of the screen it is drawn with.
void Compositor::PaintStill(const PixelRect& part) {
  const std::vector<const Stamp*>& stamps = rows_[part.top / TILE_HEIGHT];
  const auto upper = std::ranges::find_if(
      stamps, [&](const Stamp* stamp) { return static_cast<std::size_t>(stamp - first_) >= still_count_; });
  // One of those that move hides the part: nothing under it is drawn at all.
  if (std::any_of(upper, stamps.end(), [&](const Stamp* stamp) { return stamp->Hides(part); }))
    return Paint(part);
  for (int y = part.top; y < part.bottom; ++y)
    std::copy_n(still_.Row(y) + part.left, part.Width(), target_.Row(y) + part.left);
  std::int64_t pixels = 0;
  std::for_each(upper, stamps.end(), [&](const Stamp* stamp) {
    stamp->Draw(target_, part);
    pixels += (part & stamp->bounds).Area();
  });
  stamp_pixels_ += pixels;
  if (gamma_ != 1) ApplyGamma(part);
}

// What is kept holds while the same stamps stay at the bottom. When more of them stay for a while, more are
// kept: a small thing low down that comes and goes does not have what is under the snow composed anew each
// time.
bool Compositor::KeepStill(std::size_t still) {
  if (still < FEWEST_KEPT) {
    ForgetStill();
    return false;
  }
  std::optional<std::size_t> anew;
  if (still_count_ == 0 || still < still_count_) {
    anew = still;
  } else if (still == still_count_) {
    raised_for_ = 0;
  } else {
    raise_to_ = raised_for_++ == 0 ? still : std::min(raise_to_, still);
    if (raised_for_ >= FRAMES_BEFORE_KEEPING_MORE) anew = raise_to_;
  }
  const std::size_t tiles =
      static_cast<std::size_t>(TilesFor(target_.width, TILE_WIDTH)) * TilesFor(target_.height, TILE_HEIGHT);
  if (still_.Width() != target_.width || still_.Height() != target_.height) {
    still_ = Bitmap(target_.width, target_.height);
    still_ready_.clear();
  }
  if (anew || still_ready_.size() != tiles) {
    still_count_ = anew.value_or(still_count_);
    still_ready_.assign(tiles, 0);
    raised_for_ = 0;
  }
  return true;
}

// The tiles under the parts that are not yet composed.
void Compositor::ComposeStillUnder(const std::vector<PixelRect>& parts) {
  const int columns = TilesFor(target_.width, TILE_WIDTH);
  std::vector<PixelRect> unready;
  std::int64_t area = 0;
  const PixelRect whole{0, 0, target_.width, target_.height};
  for (const PixelRect& part : parts) {
    const int row = part.top / TILE_HEIGHT;
    for (int column = part.left / TILE_WIDTH; column * TILE_WIDTH < part.right; ++column) {
      std::uint8_t& ready = still_ready_[static_cast<std::size_t>(row) * columns + column];
      if (std::exchange(ready, 1)) continue;
      const PixelRect tile = PixelRect{column * TILE_WIDTH, row * TILE_HEIGHT, (column + 1) * TILE_WIDTH,
                                       (row + 1) * TILE_HEIGHT} &
                             whole;
      unready.push_back(tile);
      area += tile.Area();
    }
  }
  const auto compose = [&](const PixelRect& tile) {
    const std::vector<const Stamp*>& stamps = rows_[tile.top / TILE_HEIGHT];
    const auto lower_end = std::ranges::find_if(
        stamps, [&](const Stamp* stamp) { return static_cast<std::size_t>(stamp - first_) >= still_count_; });
    PaintLayers(still_, tile, {stamps.begin(), lower_end});
  };
  if (area >= AREA_WORTH_THREADS) {
    workers_.ForEach(static_cast<int>(unready.size()), [&](int index) { compose(unready[index]); });
  } else {
    std::ranges::for_each(unready, compose);
  }
}

void Compositor::ForgetStill() {
  if (still_.Width() > 0) still_ = Bitmap(0, 0);
  still_count_ = 0;
  raised_for_ = 0;
  still_ready_.clear();
}

void Compositor::ApplyGamma(const PixelRect& part) {
  for (int y = part.top; y < part.bottom; ++y) {
    std::for_each(target_.Row(y) + part.left, target_.Row(y) + part.right, [this](Pixel& pixel) {
      pixel = OPAQUE_BLACK | gamma_curve_[pixel >> 16 & 0xff] << 16 | gamma_curve_[pixel >> 8 & 0xff] << 8 |
              gamma_curve_[pixel & 0xff];
    });
  }
}

}  // namespace desktop
