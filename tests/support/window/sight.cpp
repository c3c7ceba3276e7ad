/*
 * Samples a screen on a coarse grid and compares the samples with other screens, within a
 * tolerance. Samples stay sorted by row, then column, which lets two sights be matched in one
 * pass. The compared screens must be at least as large as the sampled one, as samples are looked
 * up by position.
 */
#include "support/window/sight.h"

#include <cstdlib>

namespace play {
namespace {

constexpr int SPACING = 4;     // pixels from one sample to the next
constexpr int TOLERANCE = 24;  // in each channel

// Ignores the bits above the low 24. Channel values of 60 and 80 are alike, 60 and 90 are not.
bool Alike(desktop::Pixel a, desktop::Pixel b) {
  const auto near = [&](int shift) {
    return std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)) <= TOLERANCE;
  };
  return near(0) && near(8) && near(16);
}

}  // namespace

bool Sight::Sample::IsOn(const desktop::Bitmap& screen) const { return Alike(colour, screen.Row(y)[x]); }

Sight::Sight(const desktop::Bitmap& screen, const desktop::PixelRect& part) {
  // The grid starts at the screen's corner, not the part's, so sights of different parts share
  // places.
  for (int y = 0; y < screen.Height(); y += SPACING) {
    for (int x = 0; x < screen.Width(); x += SPACING) {
      if (!(part & desktop::PixelRect{x, y, x + 1, y + 1}).Empty())
        samples_.push_back({y, x, screen.Row(y)[x]});
    }
  }
}

void Sight::KeepSteady(const desktop::Bitmap& screen) {
  std::erase_if(samples_, [&](const Sample& sample) { return !sample.IsOn(screen); });
}

// Places that only one sight knows are dropped, so an empty sight on either side gives an empty
// result.
Sight Sight::Unlike(const Sight& other) const {
  const auto place = [](const Sample& sample) { return std::pair(sample.y, sample.x); };
  Sight telling;
  auto match = other.samples_.begin();
  for (const Sample& sample : samples_) {
    while (match != other.samples_.end() && place(*match) < place(sample)) ++match;
    if (match != other.samples_.end() && place(*match) == place(sample) &&
        !Alike(match->colour, sample.colour))
      telling.samples_.push_back(sample);
  }
  return telling;
}

double Sight::Likeness(const desktop::Bitmap& screen) const {
  const auto same =
      std::ranges::count_if(samples_, [&](const Sample& sample) { return sample.IsOn(screen); });
  return samples_.empty() ? 1 : 1.0 * same / samples_.size();
}

}  // namespace play
