/*
 * Paints a bitmap under a transform into rows of screen pixels, four at a time. Draw and
 * DrawOntoBlack clip the part to the stamp's bounds and hand it to DrawStamp, which picks a source
 * of pixels: one colour, a copy shifted by whole pixels, or a bilinear filter. BlendRow asks that
 * source for four pixels at each step, tints them, and blends them with the screen or writes them
 * as if onto black. Colour channels are taken as already multiplied by alpha.
 */
#include "desktop/drawing/stamp.h"

#include <bit>
#include <cstring>

namespace desktop {
namespace {

// Four pixels at a time, in the compiler's portable vectors.
constexpr int LANES = 4;
using Pixels = std::uint32_t __attribute__((vector_size(16)));
using Pairs = std::uint16_t __attribute__((vector_size(16)));  // two channels of each pixel
using Halves = std::uint64_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));
using Floats = float __attribute__((vector_size(16)));

// Channels are spread over 16-bit lanes, so that a product with a weight of up to 256 still fits:
// 255 * 256 = 65280.
Pairs RedBlue(Pixels pixels) { return std::bit_cast<Pairs>(pixels) & 0xff; }
Pairs AlphaGreen(Pixels pixels) { return std::bit_cast<Pairs>(pixels) >> 8; }
Pairs Pair(Pixels high, Pixels low) { return std::bit_cast<Pairs>(high << 16 | low); }

// Takes channels that have been multiplied by a weight out of 256.
Pixels Join(Pairs red_blue, Pairs alpha_green) {
  return std::bit_cast<Pixels>(red_blue >> 8 | (alpha_green & 0xff00));
}

// The two weights add up to 256, so the sum can't overflow a lane. With a weight of 64, channels
// of 100 and 200 give (100 * 192 + 200 * 64) >> 8 = 125.
Pixels Mix(Pixels a, Pixels b, Pairs weight) {
  const Pairs rest = Stamp::FULL - weight;
  return Join(RedBlue(a) * rest + RedBlue(b) * weight, AlphaGreen(a) * rest + AlphaGreen(b) * weight);
}

// An alpha of 0 leaves what is below unchanged; 255 lets 1 of 256 through, which rounds down to
// nothing. No channel of the source may exceed its alpha, or the sum could carry into the next
// channel.
Pixels Over(Pixels source, Pixels below) {
  const Pixels through = Stamp::FULL - (source >> 24);
  const Pairs weight = Pair(through, through);
  return source + Join(RedBlue(below) * weight, AlphaGreen(below) * weight);
}

// A sum that wrapped is smaller than either addend, and the comparison then gives all ones: 200 +
// 100 wraps to 44, which is below 100, so the byte becomes 255.
Pixels Add(Pixels source, Pixels below) {
  const Bytes sum = std::bit_cast<Bytes>(source) + std::bit_cast<Bytes>(below);
  return std::bit_cast<Pixels>(sum) | std::bit_cast<Pixels>(sum < std::bit_cast<Bytes>(below));
}

Pixels Load(const Pixel* from) {
  Pixels pixels;
  std::memcpy(&pixels, from, sizeof pixels);
  return pixels;
}

bool IsClear(Pixels pixels) {
  const auto halves = std::bit_cast<Halves>(pixels);
  return (halves[0] | halves[1]) == 0;
}

// Each of two pixels with its right-hand neighbour.
Pixels LoadNeighbours(const Pixel* first, const Pixel* second) {
  std::uint64_t a, b;
  std::memcpy(&a, first, sizeof a);
  std::memcpy(&b, second, sizeof b);
  return std::bit_cast<Pixels>(Halves{a, b});
}

// Reads the bitmap under one row of the screen, with bilinear filtering.
class FilteredRow {
 public:
  // Both axes start at the middle of the row's first pixel, hence the 0.5. The corner is the
  // border pixel above and left of the bitmap, so index 1 is the bitmap's pixel 0.
  FilteredRow(const Stamp& stamp, int y)
      : corner_(stamp.bitmap->Row(-1) - 1),
        stride_(stamp.bitmap->Stride()),
        u_(stamp.to_bitmap({0.5, y + 0.5}).x, stamp.to_bitmap.x_axis.x, stamp.bitmap->Width()),
        v_(stamp.to_bitmap({0.5, y + 0.5}).y, stamp.to_bitmap.x_axis.y, stamp.bitmap->Height()) {}

  Pixels operator()(int x) const {
    const Floats xs = static_cast<float>(x) + Floats{0, 1, 2, 3};
    const Pixels u = u_.At(xs);
    const Pixels v = v_.At(xs);
    const auto at = [&](int lane) { return corner_ + (v[lane] >> 8) * stride_ + (u[lane] >> 8); };
    const Pixel *a = at(0), *b = at(1), *c = at(2), *d = at(3);
    const Pixels upper_ab = LoadNeighbours(a, b), lower_ab = LoadNeighbours(a + stride_, b + stride_);
    const Pixels upper_cd = LoadNeighbours(c, d), lower_cd = LoadNeighbours(c + stride_, d + stride_);
    if (IsClear(upper_ab | upper_cd | lower_ab | lower_cd)) return Pixels{};

    const auto mix_across = [weight = Pair(u & 0xff, u & 0xff)](Pixels ab, Pixels cd) {
      return Mix(__builtin_shufflevector(ab, cd, 0, 2, 4, 6), __builtin_shufflevector(ab, cd, 1, 3, 5, 7),
                 weight);
    };
    return Mix(mix_across(upper_ab, upper_cd), mix_across(lower_ab, lower_cd), Pair(v & 0xff, v & 0xff));
  }

  // The part of a span in which the row crosses the bitmap: little of its bounds, when it is turned.
  std::pair<int, int> Within(std::pair<int, int> span) const { return u_.Within(v_.Within(span)); }

 private:
  // A coordinate in 256ths of a pixel, counted from the middle of the border's inner pixel.
  struct Axis {
    // The middle of the bitmap's pixel 0 is at 0.5, which becomes (0.5 + 0.5) * 256 = 256: index 1
    // and no fraction.
    Axis(double start, double step, int size)
        : start((start + 0.5) * 256), step(step * 256), end((size + 1) * 256) {}
    // Worked out from x itself, not added up along the row, so a pixel is the same wherever its
    // span begins.
    Pixels At(Floats xs) const {
      Floats at = start + xs * step;
      // Points outside stop on the border with no fraction, and so come out clear. At `end` the
      // right-hand neighbour is the second pixel past the bitmap, so the border must be that wide.
      at = at > 0 ? at : 0;
      at = at < end ? at : end;
      return std::bit_cast<Pixels>(__builtin_convertvector(at, Ints));
    }
    std::pair<int, int> Within(std::pair<int, int> span) const {
      if (std::abs(step) < 1) return span;
      // A negative step swaps the ends, hence minmax; the slack covers rounding. With a start of
      // -2560, a step of 256 and an end of 2816, the crossings 10 and 21 become 9 and 23.
      const auto [from, to] = std::minmax({-start / step, (end - start) / step});
      return {std::clamp<float>(from - 1, span.first, span.second),
              std::clamp<float>(to + 2, span.first, span.second)};
    }
    float start, step, end;
  };

  const Pixel* corner_;
  std::uint32_t stride_;
  Axis u_;
  Axis v_;
};

// The last group may reach past `right`. The borders of both bitmaps make it safe to read there. Onto
// black, what is on the screen is not read: the pixels come out as blending them onto black would make them.
template <bool ONTO_BLACK, typename Source>
void BlendRow(const Stamp& stamp, Pixel* row, int left, int right, const Source source) {
  const bool plain = (stamp.alpha & stamp.red & stamp.green & stamp.blue) == Stamp::FULL;
  const bool additive = stamp.blend == engine::Blend::ADD;
  const Pairs red_blue = Pair(Pixels{} + stamp.red, Pixels{} + stamp.blue);
  const Pairs alpha_green = Pair(Pixels{} + stamp.alpha, Pixels{} + stamp.green);
  for (int x = left; x < right; x += LANES) {
    Pixels pixels = source(x);
    // Clear pixels change nothing on the screen, but onto black they must still be written as
    // black.
    if (IsClear(pixels) && !ONTO_BLACK) continue;
    if (!plain) pixels = Join(RedBlue(pixels) * red_blue, AlphaGreen(pixels) * alpha_green);
    if (ONTO_BLACK) {
      pixels |= OPAQUE_BLACK;
    } else {
      pixels = (additive ? Add(pixels, Load(row + x)) : Over(pixels, Load(row + x))) | OPAQUE_BLACK;
    }
    if (right - x >= LANES) {
      std::memcpy(row + x, &pixels, sizeof pixels);
    } else {
      // Pixels from `right` on must keep what they hold: of a span of 10, the last group writes 2.
      for (int lane = 0; lane < right - x; ++lane) row[x + lane] = pixels[lane];
    }
  }
}

}  // namespace

std::uint64_t Stamp::Hash() const {
  std::uint64_t hash = MixHash(1, bitmap_id);
  for (const engine::Vec2 part : {to_bitmap.x_axis, to_bitmap.y_axis, to_bitmap.origin}) {
    hash = MixHash(MixHash(hash, std::bit_cast<std::uint64_t>(part.x)), std::bit_cast<std::uint64_t>(part.y));
  }
  for (const int part : {bounds.left, bounds.top, bounds.right, bounds.bottom, bitmap->Width(), +alpha, +red,
                         +green, +blue, static_cast<int>(blend)}) {
    hash = MixHash(hash, part);
  }
  return hash;
}

bool Stamp::Hides(const PixelRect& part) const {
  if (!opaque || (bounds & part) != part) return false;
  // Near its edge a filtered bitmap blends with the clear border.
  const auto well_inside = [this](double x, double y) {
    const engine::Vec2 at = to_bitmap({x, y});
    return at.x >= 1 && at.y >= 1 && at.x <= bitmap->Width() - 1 && at.y <= bitmap->Height() - 1;
  };
  // The transform keeps straight lines straight, so when all four corners lie well inside,
  // everything between them does too.
  return aligned || flat ||
         (well_inside(part.left, part.top) && well_inside(part.right, part.top) &&
          well_inside(part.left, part.bottom) && well_inside(part.right, part.bottom));
}

namespace {

template <bool ONTO_BLACK>
void DrawStamp(const Stamp& stamp, PixelRows screen, const PixelRect& area) {
  if (stamp.flat) {
    const Pixels colour = Pixels{} + stamp.bitmap->Row(0)[0];
    for (int y = area.top; y < area.bottom; ++y)
      BlendRow<ONTO_BLACK>(stamp, screen.Row(y), area.left, area.right, [=](int) { return colour; });
    return;
  }
  for (int y = area.top; y < area.bottom; ++y) {
    Pixel* const to = screen.Row(y);
    if (stamp.aligned) {
      const Pixel* row = stamp.bitmap->Row(y + static_cast<int>(stamp.to_bitmap.origin.y));
      const int shift = static_cast<int>(stamp.to_bitmap.origin.x);
      BlendRow<ONTO_BLACK>(stamp, to, area.left, area.right, [=](int x) { return Load(row + (x + shift)); });
    } else {
      const FilteredRow row(stamp, y);
      const auto [left, right] = row.Within({area.left, area.right});
      // BlendRow won't reach these ends of the row, yet black must replace what the screen holds
      // there.
      if (ONTO_BLACK) {
        std::fill(to + area.left, to + std::max(left, area.left), OPAQUE_BLACK);
        std::fill(to + std::min(right, area.right), to + area.right, OPAQUE_BLACK);
      }
      BlendRow<ONTO_BLACK>(stamp, to, left, right, row);
    }
  }
}

}  // namespace

[[gnu::flatten]] void Stamp::Draw(PixelRows screen, const PixelRect& part) const {
  const PixelRect area = part & bounds;
  if (!area.Empty()) DrawStamp<false>(*this, screen, area);
}

[[gnu::flatten]] void Stamp::DrawOntoBlack(PixelRows screen, const PixelRect& part) const {
  const PixelRect area = part & bounds;
  // The stamp leaves some of the part bare, so all of it turns black first and the stamp blends
  // over that. When it covers the part, one pass is enough.
  if (area != part) {
    for (int y = part.top; y < part.bottom; ++y)
      std::fill_n(screen.Row(y) + part.left, part.Width(), OPAQUE_BLACK);
    return Draw(screen, part);
  }
  DrawStamp<true>(*this, screen, area);
}

}  // namespace desktop
