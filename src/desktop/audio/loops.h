// The long sounds, which loop without a seam. Each seed gives another.
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "desktop/audio/track.h"

namespace desktop {

// Quiet wind, in slow gusts.
Samples ComposeAmbience(std::uint32_t seed);

// What is heard now and then in a place, each time one of its variants: a bird's call, a spark, a drop.
struct Happening {
  std::vector<Samples> variants;
  std::function<Samples(std::uint32_t seed)> another;  // a variant of the same kind, made afresh
  double every_from = 5, every_to = 10;                // seconds from one to the next, drawn afresh each time
  double gain_from = 0.5, gain_to = 1;
  double width = 0.8;  // how far it may come from either side, from 0 to 1
};

// Wind, air or fire that is made as it plays, and so is never the same twice: noise through two low-pass
// filters whose opening and level wander from one to the next at random, `pace` seconds apart. Beneath
// these swells the weather turns too: over half a minute to a minute and a half the bed grows stronger or
// calmer, darker or brighter.
struct BedShape {
  double pace = 2.5;
  double gain = 0.03;
  double swell = 0.3;  // how far the level falls between two swells, from 0 to 1
  double low_hz = 100, high_hz = 600;
};

class Bed {
 public:
  Bed(const BedShape& shape, std::uint32_t seed);
  // Left and right, which are much alike but not the same.
  std::array<float, 2> Next();

 private:
  double Random();  // from 0 to 1

  BedShape shape_;
  std::uint64_t state_;
  double level_ = 0, open_ = 0.05;
  double level_step_ = 0, open_step_ = 0;
  long left_ = 0;                   // samples to the next change
  double strength_ = 1, tone_ = 1;  // of the weather: times the level, and times the filters' opening
  double strength_step_ = 0, tone_step_ = 0;
  long weather_left_ = 0;
  std::array<double, 4> filters_{};
};

// A place's sound: beds, and happenings at random intervals, so that nothing in it comes round again. `place`
// is one of PLACES. Of each happening, `kept` variants are made ready; `another` makes more.
struct PlaceSound {
  std::vector<BedShape> beds;
  std::vector<Happening> happenings;
};
PlaceSound ComposePlace(std::string_view place, std::uint32_t seed, std::size_t kept);

inline constexpr std::string_view PLACES[] = {
    "winter woods",  "winter night", "winter shore",  "frozen cliffs",  "night sky",
    "summer garden", "summer woods", "seaside",       "village",        "castle hall",
    "hearth room",   "house by day", "hearth",        "attic by night", "attic by day",
    "crystal cave",  "dungeon",      "haunted woods", "haunted",        "magic",
    "bubbles",       "candles",      "water",         "creaking wood",  "wind"};

// A slow, sparse music-box tune in a minor key, over soft chords.
Samples ComposeTune(std::uint32_t seed);

}  // namespace desktop
