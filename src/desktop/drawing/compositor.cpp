#include "desktop/drawing/compositor.h"

#include <cmath>
#include <unordered_map>

namespace desktop {
namespace {

constexpr int TILE_WIDTH = 16;
constexpr int TILE_HEIGHT = 8;
constexpr unsigned HELPER_THREADS = 5;
// Below it, waking them costs more than it saves: a few tens of microseconds, against well over a hundred
// for this many pixels under a stamp or two.
constexpr std::int64_t AREA_WORTH_THREADS = 60'000;

int TilesFor(int pixels, int tile) { return (pixels + tile - 1) / tile; }

// Runs of tiles that line up in successive rows become one part, so that the display is sent fewer and
// larger pieces. The parts come row by row.
std::vector<PixelRect> JoinRows(const std::vector<PixelRect>& parts) {
  std::vector<PixelRect> joined;
  std::unordered_map<std::uint64_t, std::size_t> ending;  // by left and right: a part and where it ends
  for (const PixelRect& part : parts) {
    const std::uint64_t span =
        static_cast<std::uint64_t>(part.left) << 32 | static_cast<std::uint32_t>(part.right);
    const auto above = ending.find(span);
    if (above != ending.end() && joined[above->second].bottom == part.top) {
      joined[above->second].bottom = part.bottom;
    } else {
      ending[span] = joined.size();
      joined.push_back(part);
    }
  }
  return joined;
}

}  // namespace

Compositor::Compositor() : workers_(HELPER_THREADS) {}

void Compositor::Resize(int width, int height) {
  if (target_ == PixelRows(screen_) && width == screen_.Width() && height == screen_.Height()) return;
  screen_ = Bitmap(width, height);
  target_ = screen_;
  tile_hashes_.clear();
}

void Compositor::PaintInto(PixelRows rows) {
  if (rows == target_) return;
  if (screen_.Width() > 0) screen_ = Bitmap(0, 0);
  target_ = rows;
  tile_hashes_.clear();
}

void Compositor::SetGamma(double gamma) {
  if (gamma == gamma_) return;
  gamma_ = gamma;
  for (int level = 0; level < 256; ++level) {
    gamma_curve_[level] = std::lround(255 * std::pow(level / 255.0, 1 / gamma));
  }
  tile_hashes_.clear();
}

std::vector<PixelRect> Compositor::Compose(const std::vector<Stamp>& stamps) {
  const std::vector<PixelRect> parts = ChangedParts(stamps);
  std::int64_t area = 0;
  for (const PixelRect& part : parts) area += part.Area();
  if (area >= AREA_WORTH_THREADS) {
    workers_.ForEach(static_cast<int>(parts.size()), [&](int index) { Paint(parts[index]); });
  } else {
    for (const PixelRect& part : parts) Paint(part);
  }
  return JoinRows(parts);
}

std::vector<PixelRect> Compositor::ChangedParts(const std::vector<Stamp>& stamps) {
  const int columns = TilesFor(target_.width, TILE_WIDTH);
  rows_.resize(TilesFor(target_.height, TILE_HEIGHT));
  for (auto& row : rows_) row.clear();
  std::vector<std::uint64_t> hashes(columns * rows_.size());
  for (const Stamp& stamp : stamps) {
    const std::uint64_t hash = stamp.Hash();
    for (int y = stamp.bounds.top / TILE_HEIGHT; y * TILE_HEIGHT < stamp.bounds.bottom; ++y) {
      rows_[y].push_back(&stamp);
      for (int x = stamp.bounds.left / TILE_WIDTH; x * TILE_WIDTH < stamp.bounds.right; ++x) {
        hashes[y * columns + x] = MixHash(hashes[y * columns + x], hash);
      }
    }
  }

  std::vector<PixelRect> parts;
  const PixelRect whole{0, 0, target_.width, target_.height};
  for (int index = 0; index < std::ssize(hashes); ++index) {
    if (!tile_hashes_.empty() && hashes[index] == tile_hashes_[index]) continue;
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

void Compositor::Paint(const PixelRect& part) {
  const auto& stamps = rows_[part.top / TILE_HEIGHT];
  const auto hides_part = [&](const Stamp* stamp) { return stamp->Hides(part); };
  const auto cover = std::find_if(stamps.rbegin(), stamps.rend(), hides_part);
  if (cover == stamps.rend()) {
    for (int y = part.top; y < part.bottom; ++y)
      std::fill_n(target_.Row(y) + part.left, part.Width(), OPAQUE_BLACK);
  } else {
    (*cover)->DrawOntoBlack(target_, part);
  }
  const auto above = cover == stamps.rend() ? stamps.begin() : cover.base();
  std::for_each(above, stamps.end(), [&](const Stamp* stamp) { stamp->Draw(target_, part); });
  if (gamma_ != 1) ApplyGamma(part);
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
