// What can be known of how a screen at rest looks: its pixels, but for those that snow and idle motion touch.
#pragma once

#include <optional>
#include <vector>

#include "desktop/drawing/bitmap.h"

namespace play {

class Sight {
 public:
  Sight() = default;  // knows nothing
  Sight(const desktop::Bitmap& screen, const desktop::PixelRect& part);

  // Forgets the pixels that look otherwise on this screen.
  void KeepSteady(const desktop::Bitmap& screen);
  // The pixels that both know, and that tell this sight from the other.
  Sight Unlike(const Sight& other) const;
  // The share of the known pixels that look the same on this screen; 1 when none is known.
  double Likeness(const desktop::Bitmap& screen) const;

 private:
  struct Sample {
    int y;
    int x;
    desktop::Pixel colour;

    bool IsOn(const desktop::Bitmap& screen) const;
  };

  std::vector<Sample> samples_;  // in reading order
};

}  // namespace play
