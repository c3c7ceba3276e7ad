#include "desktop/audio/loops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ranges>
#include <utility>

namespace desktop {
namespace {

constexpr int GUSTS = 10;
constexpr double GUST_PACE = 1.6;

constexpr int BARS = 16;
constexpr int BARS_IN_PHRASE = 4;
constexpr int BEATS = 3;  // in a bar
constexpr int MINOR_SCALE[] = {0, 2, 3, 5, 7, 8, 10};
constexpr int OCTAVE = std::size(MINOR_SCALE);
constexpr int KEYS[] = {45, 50, 52, 47};
// Each chord is the degree of its root.
constexpr std::array<int, BARS_IN_PHRASE> PROGRESSIONS[] = {{0, 5, 2, 6}, {0, 3, 5, 4}, {0, 6, 5, 6},
                                                            {0, 2, 3, 4}, {5, 3, 0, 4}, {3, 0, 6, 2}};

struct MelodyNote {
  int beat;  // from the start of the phrase
  int degree;
};

struct Phrase {
  std::array<int, BARS_IN_PHRASE> chords;
  std::vector<MelodyNote> melody;
};

constexpr int VARIANTS = 10;                          // of each happening
constexpr double WEATHER_FROM = 30, WEATHER_TO = 90;  // seconds

// Noise in slow gusts, each gust `pace` after the last.
Samples Wind(std::uint32_t seed, double seconds, double pace, double strength) {
  Track track(seconds, seed);
  const double pitch = track.Random(160, 420);
  for (double at = 0; at < seconds; at += pace * track.Random(0.7, 1.3)) {
    track.Add(Hiss{.at = at,
                   .length = 5 * pace,
                   .gain = strength * track.Random(0.02, 0.05),
                   .attack = 1.5 * pace,
                   .from_hz = pitch * track.Random(0.6, 1.5),
                   .to_hz = pitch * track.Random(0.6, 1.5)});
  }
  return track.Finish();
}

// One happening of each kind, by a seed of its own.
using Compose = void (*)(Track&);

// The silence after it is left out, but for the first sample of it, which it fades into: the room made for
// the longest variant is not held for each.
Samples Variant(std::uint32_t seed, double seconds, Compose compose) {
  Track track(seconds, seed);
  compose(track);
  Samples samples = track.Finish();
  const auto sounding =
      std::ranges::find_if(samples | std::views::reverse, [](std::int16_t s) { return s != 0; });
  samples.resize(std::min(samples.size(), static_cast<std::size_t>(samples.rend() - sounding) + 1));
  samples.shrink_to_fit();
  return samples;
}

void Gust(Track& t) {
  const double length = t.Random(3, 6);
  t.Add(Hiss{.length = length,
             .gain = t.Random(0.05, 0.08),
             .attack = length * t.Random(0.3, 0.5),
             .from_hz = t.Random(200, 400),
             .to_hz = t.Random(500, 900)});
}

// A titmouse in the cold: one to five thin notes, each falling a little, at a pace of its own; now and then
// the last rises, or a second bird answers from farther off.
void WinterBird(Track& t) {
  const double note = t.Random(93, 101);
  const int calls = 1 + static_cast<int>(t.Random(0, 5));
  const double pace = t.Random(0.12, 0.34);
  const bool rising = t.Random(0, 1) < 0.3;
  double at = 0.01;
  for (int i = 0; i < calls; ++i, at += pace * t.Random(0.8, 1.25)) {
    const bool last = i == calls - 1;
    t.Add(Tone{.at = at,
               .note = note - (last ? (rising ? -t.Random(1, 3) : t.Random(2, 4)) : t.Random(0, 0.6)),
               .length = t.Random(0.06, 0.18),
               .gain = 0.12 * t.Random(0.7, 1),
               .attack = t.Random(0.008, 0.025),
               .overtone = 2,
               .brightness = t.Random(0.06, 0.14),
               .glide = -t.Random(0.3, 2.5),
               .arch = t.Random(0, 0.8),
               .wobble = t.Random(0, 0.2),
               .wobble_hz = t.Random(10, 25),
               .third = t.Random(0.02, 0.06)});
  }
  if (t.Random(0, 1) < 0.3) {
    const double answer = note + t.Random(-3, 3);
    for (int i = 0; i < 2; ++i)
      t.Add(Tone{.at = at + 0.3 + i * pace,
                 .note = answer - i * t.Random(1, 3),
                 .length = t.Random(0.06, 0.14),
                 .gain = 0.05,
                 .attack = 0.015,
                 .overtone = 2,
                 .brightness = 0.06,
                 .glide = -1});
  }
}

// A songbird in summer. Its song is a few kinds of syllable, each sung two to five times before the next:
// a whistle that falls or rises, a chevron that rises and falls back, a warble shaken quickly, a buzz thick
// with partials, a trill of short notes. Each bird has its own pitch and pace, and no two songs are alike.
constexpr double SONG_SECONDS = 2;  // at most: the happening has room for it and its echo

void SummerBird(Track& t) {
  const double voice = t.Random(88, 98);
  const double pace = t.Random(0.8, 1.25);
  const int kinds = 2 + static_cast<int>(t.Random(0, 3));
  double at = 0.01;
  for (int kind = 0; kind < kinds; ++kind) {
    const int shape = static_cast<int>(t.Random(0, 5));
    const double note = std::clamp(voice + t.Random(-4, 5), 84.0, 103.0);
    const double length = pace * (shape == 4 ? t.Random(0.02, 0.035) : t.Random(0.05, 0.12));
    const double gap = pace * (shape == 4 ? t.Random(0.012, 0.02) : t.Random(0.03, 0.07));
    const double glide = shape == 0 ? -t.Random(3, 9) : shape == 1 ? t.Random(3, 8) : t.Random(-1, 1);
    const double arch = shape == 2 ? t.Random(2, 5) * (t.Random(0, 1) < 0.8 ? 1 : -1) : 0;
    const int repeats =
        shape == 4 ? 4 + static_cast<int>(t.Random(0, 8)) : 2 + static_cast<int>(t.Random(0, 4));
    for (int i = 0; i < repeats && at + length < SONG_SECONDS; ++i) {
      // Each repeat a little softer or louder, higher or lower, than the one before it.
      t.Add(Tone{.at = at,
                 .note = note + t.Random(-0.3, 0.3) - 0.15 * i,
                 .length = length * t.Random(0.9, 1.1),
                 .gain = 0.1 * t.Random(0.75, 1) * (1 - 0.04 * i),
                 .attack = std::min(0.008, length / 4),
                 .overtone = 2,
                 .brightness = shape == 3 ? 0.35 : t.Random(0.08, 0.2),
                 .glide = glide * t.Random(0.85, 1.15),
                 .arch = arch,
                 .wobble = shape == 3   ? t.Random(0.8, 2)
                           : shape == 5 ? 0
                                        : t.Random(0, 0.15),
                 .wobble_hz = shape == 3 ? t.Random(35, 70) : t.Random(8, 20),
                 .third = shape == 3 ? 0.25 : t.Random(0.02, 0.08)});
      at += length + gap;
    }
    at += pace * t.Random(0.04, 0.12);  // a breath between kinds
  }
}

// A gull: one to five cries, the first often the longest, with gaps as uneven as a bird's.
void Gull(Track& t) {
  const int calls = 1 + static_cast<int>(t.Random(0, 5));
  const double note = t.Random(78, 85);
  for (double at = 0.01, i = 0; i < calls; ++i) {
    const double length = i == 0 ? t.Random(0.3, 0.6) : t.Random(0.12, 0.4);
    t.Add(Tone{.at = at,
               .note = note + t.Random(-1.5, 1.5),
               .length = length,
               .gain = 0.08 * t.Random(0.6, 1),
               .attack = t.Random(0.02, 0.06),
               .overtone = 3,
               .brightness = t.Random(0.3, 0.6),
               .glide = -t.Random(2, 7)});
    at += length + t.Random(0.05, 0.5);
  }
}

// Wood under strain: a low groan that bends up, with a rasp.
void Creak(Track& t) {
  const double length = t.Random(0.5, 1.1);
  t.Add(Tone{.at = 0.01,
             .note = t.Random(36, 46),
             .length = length,
             .gain = 0.06,
             .attack = length * 0.3,
             .overtone = 2.76,
             .brightness = 0.9,
             .glide = t.Random(2, 6)});
  t.Add(Hiss{
      .at = 0.01, .length = length, .gain = 0.015, .attack = length * 0.4, .from_hz = 700, .to_hz = 1100});
}

// Sparks of a fire: a few cracks close together.
void Crackle(Track& t) {
  const int sparks = 2 + static_cast<int>(t.Random(0, 8));
  for (int i = 0; i < sparks; ++i) {
    t.Add(Hiss{.at = t.Random(0.01, 0.7),
               .length = t.Random(0.004, 0.02),
               .gain = t.Random(0.03, 0.1),
               .attack = 0.001,
               .from_hz = t.Random(2000, 6000),
               .to_hz = 1500});
  }
}

// A drop into water under stone, and the two echoes of the stone about it: each range is drawn from.
struct DropShape {
  double notes[2], lengths[2], gain, brightness, glides[2];
  double first_echo[2], first_level, second_echo[2], second_level;
};

void Drop(Track& t, const DropShape& d) {
  t.Add(Tone{.at = 0.01,
             .note = t.Random(d.notes[0], d.notes[1]),
             .length = t.Random(d.lengths[0], d.lengths[1]),
             .gain = d.gain,
             .attack = 0.002,
             .overtone = 2,
             .brightness = d.brightness,
             .glide = t.Random(d.glides[0], d.glides[1])});
  t.AddEcho(t.Random(d.first_echo[0], d.first_echo[1]), d.first_level);
  t.AddEcho(t.Random(d.second_echo[0], d.second_echo[1]), d.second_level);
}

// With the echo of the vault.
void Drip(Track& t) {
  Drop(t, {.notes = {84, 96},
           .lengths = {0.06, 0.1},
           .gain = 0.12,
           .brightness = 0.2,
           .glides = {4, 9},
           .first_echo = {0.07, 0.12},
           .first_level = 0.3,
           .second_echo = {0.19, 0.27},
           .second_level = 0.18});
}

// A glimmer of magic: a few high notes of a pentatonic scale, rising.
void Shimmer(Track& t) {
  constexpr int SCALE[] = {0, 2, 4, 7, 9, 12, 14, 16};
  const double root = 81 + static_cast<int>(t.Random(0, 8));
  const int notes = 4 + static_cast<int>(t.Random(0, 4));
  for (double at = 0.01, i = 0; i < notes; ++i, at += t.Random(0.06, 0.13)) {
    t.Add(Tone{.at = at,
               .note = root + SCALE[static_cast<int>(i + t.Random(0, 2)) % 8],
               .length = 1.4,
               .gain = 0.035,
               .attack = 0.01,
               .overtone = 3,
               .brightness = 0.15});
  }
  t.AddEcho(0.23, 0.3);
}

void Breaker(Track& t) {
  const double length = t.Random(4.5, 7);
  t.Add(Hiss{.length = length,
             .gain = t.Random(0.05, 0.08),
             .attack = length * 0.45,
             .from_hz = 250,
             .to_hz = t.Random(1800, 2600)});
  t.Add(Hiss{.at = length * 0.4,
             .length = length * 0.8,
             .gain = 0.03,
             .attack = length * 0.1,
             .from_hz = 3000,
             .to_hz = 600});
}

// A cricket: chirps of two to five pulses, each chirp after the last at a pace of its own.
void Cricket(Track& t) {
  const double note = t.Random(100, 104);
  const int chirps = 1 + static_cast<int>(t.Random(0, 5));
  const double pace = t.Random(0.2, 0.6);
  for (double at = 0.01, i = 0; i < chirps; ++i, at += pace * t.Random(0.8, 1.3)) {
    const int pulses = 2 + static_cast<int>(t.Random(0, 4));
    for (int pulse = 0; pulse < pulses; ++pulse)
      t.Add(Tone{.at = at + 0.025 * pulse,
                 .note = note,
                 .length = 0.014,
                 .gain = 0.06 * t.Random(0.6, 1),
                 .attack = 0.002});
  }
}

void Owl(Track& t) {
  const double note = t.Random(61, 65);
  const int hoots = 2 + static_cast<int>(t.Random(0, 2));
  for (double at = 0.01, i = 0; i < hoots; ++i, at += t.Random(0.5, 0.8)) {
    t.Add(Tone{.at = at,
               .note = note - (i > 0 ? 0.5 : 0),
               .length = i == 0 ? 0.25 : t.Random(0.4, 0.55),
               .gain = 0.12,
               .attack = 0.06,
               .overtone = 2,
               .brightness = 0.05,
               .glide = -0.7});
  }
}

void Bubbles(Track& t) {
  const int bubbles = 1 + static_cast<int>(t.Random(0, 4));
  for (int i = 0; i < bubbles; ++i) {
    t.Add(Tone{.at = t.Random(0.01, 0.4),
               .note = t.Random(58, 72),
               .length = t.Random(0.05, 0.1),
               .gain = 0.1,
               .attack = 0.005,
               .overtone = 2,
               .brightness = 0.1,
               .glide = t.Random(6, 10)});
  }
}

void Woodpecker(Track& t) {
  const int knocks = 8 + static_cast<int>(t.Random(0, 7));
  const double pace = t.Random(0.05, 0.065);
  for (int i = 0; i < knocks; ++i) {
    t.Add(Tone{.at = 0.01 + pace * i,
               .note = 70,
               .length = 0.04,
               .gain = 0.09 * (1 - 0.04 * i),
               .attack = 0.001,
               .overtone = 2.76,
               .brightness = 0.6});
  }
}

// Leaves stirred: a few soft rushes that overlap, each of its own length and brightness.
void Rustle(Track& t) {
  const int rushes = 1 + static_cast<int>(t.Random(0, 3));
  for (int i = 0; i < rushes; ++i) {
    const double length = t.Random(0.3, 1.2);
    t.Add(Hiss{.at = t.Random(0, 0.6),
               .length = length,
               .gain = 0.012 * t.Random(0.5, 1),
               .attack = length * t.Random(0.2, 0.6),
               .from_hz = t.Random(1200, 2000),
               .to_hz = t.Random(2400, 3600)});
  }
}

// A flame that gutters: one to four puffs, unevenly apart.
void Flicker(Track& t) {
  const int puffs = 1 + static_cast<int>(t.Random(0, 4));
  for (double at = 0, i = 0; i < puffs; ++i, at += t.Random(0.05, 0.25)) {
    const double length = t.Random(0.06, 0.3);
    t.Add(Hiss{.at = at,
               .length = length,
               .gain = 0.03 * t.Random(0.4, 1),
               .attack = length * t.Random(0.1, 0.4),
               .from_hz = t.Random(250, 450),
               .to_hz = t.Random(600, 1200)});
  }
}

// Snow that slides off a bough and sifts down through the twigs below: a soft fall of a second or so, now
// with a muffled landing.
void SnowFall(Track& t) {
  const double length = t.Random(0.4, 1.6);
  t.Add(Hiss{.at = 0.01,
             .length = length,
             .gain = 0.02 * t.Random(0.5, 1),
             .attack = length * t.Random(0.05, 0.3),
             .from_hz = t.Random(2500, 4500),
             .to_hz = t.Random(900, 1800)});
  if (t.Random(0, 1) < 0.5)
    t.Add(Hiss{.at = length * t.Random(0.5, 0.9),
               .length = t.Random(0.08, 0.2),
               .gain = 0.03,
               .attack = 0.01,
               .from_hz = 300,
               .to_hz = 150});
}

// A twig that gives in the frost or under a small foot: one to three ticks, close and uneven.
void Twig(Track& t) {
  const int ticks = 1 + static_cast<int>(t.Random(0, 3));
  for (double at = 0.01, i = 0; i < ticks; ++i, at += t.Random(0.02, 0.3)) {
    t.Add(Hiss{.at = at,
               .length = t.Random(0.004, 0.015),
               .gain = t.Random(0.04, 0.09),
               .attack = 0.001,
               .from_hz = t.Random(2500, 5000),
               .to_hz = t.Random(1200, 2500)});
  }
}

// A crow far off: one to four hoarse calls, each of its own length, at no steady pace.
void Crow(Track& t) {
  const double note = t.Random(62, 68);
  const int calls = 1 + static_cast<int>(t.Random(0, 4));
  for (double at = 0.01, i = 0; i < calls; ++i) {
    const double length = t.Random(0.18, 0.42);
    t.Add(Tone{.at = at,
               .note = note + t.Random(-1, 1),
               .length = length,
               .gain = 0.06,
               .attack = 0.03,
               .overtone = 2.9,
               .brightness = 0.8,
               .glide = -t.Random(1, 4)});
    t.Add(Hiss{.at = at, .length = length, .gain = 0.01, .attack = 0.03, .from_hz = 900, .to_hz = 1400});
    at += length + t.Random(0.08, 0.7);
  }
}

// The wash of a spent wave over sand and pebbles: a fizz of little bursts that thins out.
void Foam(Track& t) {
  const double length = t.Random(1, 3);
  const int bursts = 12 + static_cast<int>(t.Random(0, 30));
  for (int i = 0; i < bursts; ++i) {
    const double at = length * std::pow(t.Random(0, 1), 1.6);
    t.Add(Hiss{.at = at,
               .length = t.Random(0.01, 0.06),
               .gain = 0.025 * (1 - at / length) * t.Random(0.3, 1),
               .attack = 0.004,
               .from_hz = t.Random(3000, 7000),
               .to_hz = t.Random(2000, 4000)});
  }
}

// A mouse under the floorboards: a few scratches, quick and uneven, and sometimes a squeak.
void Mouse(Track& t) {
  const int scratches = 2 + static_cast<int>(t.Random(0, 7));
  for (double at = 0.01, i = 0; i < scratches; ++i, at += t.Random(0.03, 0.2)) {
    t.Add(Hiss{.at = at,
               .length = t.Random(0.01, 0.04),
               .gain = t.Random(0.01, 0.03),
               .attack = 0.003,
               .from_hz = t.Random(2000, 4000),
               .to_hz = t.Random(3000, 6000)});
  }
  if (t.Random(0, 1) < 0.2)
    t.Add(Tone{.at = t.Random(0.1, 0.5),
               .note = t.Random(100, 106),
               .length = t.Random(0.04, 0.09),
               .gain = 0.02,
               .attack = 0.005,
               .glide = t.Random(-3, 3)});
}

// A drop far off in the dark, its echo longer than itself.
void FarDrip(Track& t) {
  Drop(t, {.notes = {80, 92},
           .lengths = {0.04, 0.08},
           .gain = 0.05,
           .brightness = 0.1,
           .glides = {3, 8},
           .first_echo = {0.09, 0.16},
           .first_level = 0.4,
           .second_echo = {0.25, 0.4},
           .second_level = 0.25});
}

// Grit and dust that trickle from an old vault: a thin run of ticks.
void Trickle(Track& t) {
  const double length = t.Random(0.3, 1.2);
  const int grains = 5 + static_cast<int>(t.Random(0, 20));
  for (int i = 0; i < grains; ++i) {
    t.Add(Hiss{.at = t.Random(0.01, length),
               .length = t.Random(0.003, 0.01),
               .gain = t.Random(0.01, 0.04),
               .attack = 0.001,
               .from_hz = t.Random(3000, 8000),
               .to_hz = t.Random(1500, 3000)});
  }
}

struct HappeningRecipe {
  Compose compose;
  double seconds;  // room for the longest variant and its echo
  double every_from, every_to, gain_from, gain_to, width;
};

struct Recipe {
  std::string_view place;
  double
      loudness;  // about, in dBFS of power: a hall is quieter than the woods, but never lost under the music
  std::vector<BedShape> beds;
  std::vector<HappeningRecipe> happenings;
};

const std::vector<Recipe>& Recipes() {
  constexpr HappeningRecipe GUSTING{Gust, 7, 9, 25, 0.5, 1, 0.6};
  constexpr HappeningRecipe HEARTH{Crackle, 0.8, 0.2, 2.2, 0.4, 1, 0.3};
  constexpr HappeningRecipe CREAKS{Creak, 1.3, 20, 55, 0.3, 0.7, 0.9};
  constexpr HappeningRecipe DRIPS{Drip, 0.6, 1.5, 7, 0.3, 1, 0.9};
  constexpr HappeningRecipe GLIMMER{Shimmer, 2.6, 10, 28, 0.4, 0.9, 0.8};
  constexpr HappeningRecipe SUMMER_BIRDS{SummerBird, 2.4, 2, 7, 0.3, 1, 1};
  constexpr HappeningRecipe FAR_BIRDS{SummerBird, 2.4, 4, 12, 0.1, 0.3, 1};
  constexpr HappeningRecipe BREAKERS{Breaker, 8.5, 5, 10, 0.6, 1, 0.5};
  // Wind in gusts, a breeze, the air of a room, a fire's roar, and the hum of stone.
  constexpr BedShape WIND{.pace = 1.6, .gain = 0.04, .swell = 0.7, .low_hz = 110, .high_hz = 600};
  constexpr BedShape SLOW_WIND{.pace = 4.8, .gain = 0.05, .swell = 0.8, .low_hz = 150, .high_hz = 500};
  constexpr BedShape BREEZE{.pace = 2.5, .gain = 0.015, .swell = 0.6, .low_hz = 200, .high_hz = 900};
  constexpr BedShape ROOM_AIR{.pace = 3, .gain = 0.008, .swell = 0.3, .low_hz = 60, .high_hz = 220};
  constexpr BedShape FIRE{.pace = 1.2, .gain = 0.018, .swell = 0.4, .low_hz = 160, .high_hz = 300};
  constexpr BedShape DEPTHS{.pace = 4, .gain = 0.012, .swell = 0.3, .low_hz = 40, .high_hz = 140};
  constexpr BedShape GLOOM{.pace = 4, .gain = 0.012, .swell = 0.5, .low_hz = 90, .high_hz = 260};
  constexpr BedShape HUM{.pace = 3, .gain = 0.006, .swell = 0.4, .low_hz = 300, .high_hz = 700};
  constexpr BedShape FALLING_WATER{.pace = 1, .gain = 0.05, .swell = 0.15, .low_hz = 600, .high_hz = 2400};
  // What flutters in a place, too quick to follow: twigs and snow in the wind, leaves, the fizz of the surf,
  // a torch's flame. Its grain is never twice the same, and a call is heard within it rather than alone.
  constexpr BedShape TWIGS_IN_WIND{
      .pace = 0.06, .gain = 0.004, .swell = 0.95, .low_hz = 2500, .high_hz = 6000};
  constexpr BedShape LEAVES_IN_WIND{
      .pace = 0.08, .gain = 0.003, .swell = 0.7, .low_hz = 2000, .high_hz = 5000};
  constexpr BedShape SURF_FIZZ{.pace = 0.04, .gain = 0.005, .swell = 0.9, .low_hz = 3000, .high_hz = 8000};
  constexpr BedShape FLAME{.pace = 0.05, .gain = 0.003, .swell = 0.95, .low_hz = 1200, .high_hz = 3500};
  constexpr BedShape DRAUGHT{.pace = 0.07, .gain = 0.0015, .swell = 0.95, .low_hz = 1500, .high_hz = 4000};
  // The small sounds that fill a place between its calls, each at a pace of its own: a stretch of a few
  // seconds never holds one call alone, which the next call of its kind would give again.
  constexpr HappeningRecipe SNOW{SnowFall, 2, 3, 9, 0.3, 1, 1};
  constexpr HappeningRecipe TWIGS{Twig, 0.8, 4, 13, 0.2, 0.6, 1};
  constexpr HappeningRecipe FAR_CROW{Crow, 3.4, 30, 80, 0.1, 0.3, 1};
  constexpr HappeningRecipe FOAM{Foam, 3.2, 4, 9, 0.3, 1, 0.7};
  constexpr HappeningRecipe FAR_GULLS{Gull, 4, 15, 40, 0.08, 0.25, 1};
  constexpr HappeningRecipe MICE{Mouse, 1.4, 15, 45, 0.2, 0.6, 1};
  constexpr HappeningRecipe FAR_DRIPS{FarDrip, 0.9, 1, 5, 0.15, 0.5, 1};
  constexpr HappeningRecipe GRIT{Trickle, 1.4, 8, 25, 0.15, 0.5, 1};
  constexpr HappeningRecipe FLAMES{Flicker, 1.1, 2, 7, 0.2, 0.5, 0.8};
  constexpr HappeningRecipe LEAVES{Rustle, 2, 4, 12, 0.4, 1, 0.9};
  static const std::vector<Recipe> recipes = {
      {"winter woods",
       -23.5,
       {WIND, SLOW_WIND, TWIGS_IN_WIND},
       {GUSTING, {WinterBird, 3.2, 8, 26, 0.15, 0.45, 1}, CREAKS, SNOW, TWIGS, FAR_CROW}},
      {"winter night",
       -24,
       {WIND, SLOW_WIND, TWIGS_IN_WIND},
       {GUSTING, CREAKS, SNOW, TWIGS, {Owl, 2.2, 25, 60, 0.1, 0.3, 1}}},
      {"winter shore",
       -23.5,
       {WIND, SLOW_WIND, SURF_FIZZ},
       {GUSTING, BREAKERS, FOAM, {Creak, 1.3, 10, 30, 0.3, 0.8, 0.8}, FAR_GULLS}},
      {"frozen cliffs",
       -23.5,
       {WIND, SLOW_WIND, TWIGS_IN_WIND},
       {GUSTING, {Breaker, 8.5, 6, 12, 0.2, 0.4, 0.4}, SNOW, TWIGS, FAR_CROW, FAR_GULLS}},
      {"night sky",
       -23,
       {WIND, SLOW_WIND},
       {{Gust, 7, 4, 12, 0.6, 1, 0.8}, {Creak, 1.3, 6, 20, 0.3, 0.7, 0.8}}},
      {"summer garden", -26, {BREEZE, LEAVES_IN_WIND}, {SUMMER_BIRDS, FAR_BIRDS, LEAVES}},
      {"summer woods",
       -25.5,
       {BREEZE, LEAVES_IN_WIND},
       {SUMMER_BIRDS, FAR_BIRDS, {Woodpecker, 1.2, 25, 70, 0.2, 0.5, 1}, LEAVES, TWIGS}},
      {"seaside", -23.5, {BREEZE, SURF_FIZZ}, {BREAKERS, FOAM, {Gull, 4, 10, 30, 0.2, 0.6, 1}, FAR_GULLS}},
      {"village",
       -26,
       {BREEZE, LEAVES_IN_WIND},
       {SUMMER_BIRDS,
        FAR_BIRDS,
        {Breaker, 8.5, 7, 13, 0.15, 0.3, 0.4},
        {Gull, 4, 20, 50, 0.1, 0.3, 1},
        LEAVES}},
      {"castle hall",
       -27,
       {ROOM_AIR, FLAME},
       {{Creak, 1.3, 25, 60, 0.15, 0.4, 1}, FLAMES, FAR_DRIPS, GRIT, MICE}},
      {"hearth room",
       -25.5,
       {ROOM_AIR, FIRE, FLAME},
       {HEARTH, {Creak, 1.3, 30, 70, 0.15, 0.4, 1}, FLAMES, MICE}},
      {"house by day",
       -26.5,
       {ROOM_AIR, BREEZE, LEAVES_IN_WIND},  // through the open window
       {{SummerBird, 2.4, 3, 10, 0.08, 0.25, 1}, {Breaker, 8.5, 8, 14, 0.1, 0.2, 0.4}, CREAKS, MICE}},
      {"hearth", -26.5, {FIRE, FLAME}, {HEARTH, FLAMES}},
      {"attic by night",
       -27,
       {ROOM_AIR, DRAUGHT},
       {{Cricket, 2.6, 3, 10, 0.1, 0.3, 1}, {Cricket, 2.6, 2, 8, 0.05, 0.15, 1}, CREAKS, MICE}},
      {"attic by day",
       -23.5,
       {ROOM_AIR, BREEZE, DRAUGHT},  // the garden's air through the skylight
       {{SummerBird, 2.4, 5, 15, 0.08, 0.2, 1}, FAR_BIRDS, CREAKS, MICE, GRIT}},
      {"crystal cave", -26, {DEPTHS, DRAUGHT}, {DRIPS, FAR_DRIPS, GLIMMER, GRIT}},
      {"dungeon", -26.5, {DEPTHS, FLAME}, {{Drip, 0.6, 3, 10, 0.2, 0.7, 0.9}, FAR_DRIPS, FLAMES, GRIT, MICE}},
      {"haunted woods",
       -25,
       {GLOOM, SLOW_WIND, LEAVES_IN_WIND},
       {{Owl, 2.2, 15, 40, 0.2, 0.5, 1}, {Shimmer, 2.6, 20, 45, 0.2, 0.5, 0.9}, CREAKS, TWIGS, LEAVES}},
      {"haunted",
       -25.5,
       {DEPTHS, SLOW_WIND, FLAME},
       {GLIMMER, {Gust, 7, 12, 30, 0.3, 0.6, 0.6}, FAR_DRIPS, GRIT, FLAMES}},
      {"magic", -26.5, {HUM}, {{Shimmer, 2.6, 4, 12, 0.4, 0.9, 0.8}}},
      {"bubbles", -27, {}, {{Bubbles, 0.6, 0.2, 1.2, 0.3, 1, 0.3}}},
      {"candles", -28, {ROOM_AIR}, {{Flicker, 1.1, 1, 4, 0.3, 1, 0.5}}},
      {"water", -24, {FALLING_WATER}, {}},
      {"creaking wood", -27, {}, {{Creak, 1.3, 2, 6, 0.4, 1, 0.6}}},
      {"wind", -24, {WIND, SLOW_WIND}, {GUSTING}},
  };
  return recipes;
}

int Pick(Track& track, std::size_t count) { return static_cast<int>(track.Random(0, count)); }

// A bar opens on the note of its chord that is nearest, and then wanders by steps. The last bar rests.
Phrase InventPhrase(Track& track) {
  Phrase phrase{PROGRESSIONS[Pick(track, std::size(PROGRESSIONS))]};
  int degree = 2 + Pick(track, 5);
  for (int beat = 0; beat <= (BARS_IN_PHRASE - 1) * BEATS; ++beat) {
    if (beat % BEATS == 0) {
      const int above_root = (degree - phrase.chords[beat / BEATS] + 2 * OCTAVE) % OCTAVE;
      constexpr int TO_CHORD_NOTE[] = {0, 1, 0, -1, 0, -1, 1};
      degree += TO_CHORD_NOTE[above_root];
    } else if (track.Random(0, 1) < 0.55) {
      constexpr int STEPS[] = {-2, -1, -1, 1, 1, 2};
      degree = std::clamp(degree + STEPS[Pick(track, std::size(STEPS))], 1, OCTAVE + 2);
    } else {
      continue;
    }
    phrase.melody.push_back({beat, degree});
  }
  return phrase;
}

void PlayPhrase(Track& track, const Phrase& phrase, int key, double start, double beat) {
  const auto note = [&](int degree) {
    return 1.0 * key + degree / OCTAVE * 12 + MINOR_SCALE[degree % OCTAVE];
  };
  const double bar = BEATS * beat;
  for (double at = start; const int root : phrase.chords) {
    track.Add(Tone{.at = at, .note = note(root), .length = bar * 1.9, .gain = 0.09, .attack = 0.5});
    track.Add(
        Tone{.at = at + beat, .note = note(root + 4), .length = bar * 1.3, .gain = 0.045, .attack = 0.3});
    track.Add(Tone{
        .at = at + 2 * beat, .note = note(root + 2 + OCTAVE), .length = bar, .gain = 0.035, .attack = 0.2});
    at += bar;
  }
  for (const auto [on_beat, degree] : phrase.melody) {
    track.Add(Tone{.at = start + on_beat * beat,
                   .note = note(degree + 2 * OCTAVE),
                   .length = on_beat % BEATS == 0 ? bar : 1.8 * beat,
                   .gain = track.Random(0.06, 0.085),
                   .overtone = 4,
                   .brightness = 0.12});
  }
}

}  // namespace

Samples ComposeAmbience(std::uint32_t seed) { return Wind(seed, GUSTS * GUST_PACE, GUST_PACE, 1); }

Bed::Bed(const BedShape& shape, std::uint32_t seed) : shape_(shape), state_(seed * 2654435761ULL + 1) {}

double Bed::Random() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  return (state_ >> 11) * 0x1p-53;
}

std::array<float, 2> Bed::Next() {
  if (weather_left_-- <= 0) {
    // The next turn of the weather, and how long it takes: up to 3 dB stronger or calmer, and a third darker
    // or brighter.
    weather_left_ = static_cast<long>((WEATHER_FROM + (WEATHER_TO - WEATHER_FROM) * Random()) * SAMPLE_RATE);
    strength_step_ = (std::pow(10, std::lerp(-3, 3, Random()) / 20) - strength_) / weather_left_;
    tone_step_ = (std::exp2(std::lerp(-0.5, 0.5, Random())) - tone_) / weather_left_;
  }
  strength_ += strength_step_;
  tone_ += tone_step_;
  if (left_-- <= 0) {
    // The next swell: how loud, how bright, and how long until it is reached.
    left_ = static_cast<long>(shape_.pace * (0.7 + 0.6 * Random()) * SAMPLE_RATE);
    const double level = strength_ * shape_.gain * (1 - shape_.swell * Random());
    const double hz = tone_ * (shape_.low_hz + (shape_.high_hz - shape_.low_hz) * Random());
    // The filters' true opening at that frequency: a high one is no longer let through as a click of noise
    // across the whole band.
    const double open = 1 - std::exp(-hz * 2 * std::numbers::pi / SAMPLE_RATE);
    level_step_ = (level - level_) / left_;
    open_step_ = (open - open_) / left_;
  }
  level_ += level_step_;
  open_ += open_step_;
  const double common = 2 * Random() - 1;
  std::array<float, 2> sides{};
  for (int side = 0; side < 2; ++side) {
    double& first = filters_[2 * side];
    double& second = filters_[2 * side + 1];
    first += open_ * (0.6 * common + 0.8 * (2 * Random() - 1) - first);
    second += open_ * (first - second);
    // As for a hiss: the division makes the level mean the same at any opening.
    sides[side] = static_cast<float>(level_ * second * 2 / std::sqrt(open_));
  }
  return sides;
}

PlaceSound ComposePlace(std::string_view place, std::uint32_t seed, std::size_t kept) {
  const auto& recipes = Recipes();
  const auto recipe = std::ranges::find(recipes, place, &Recipe::place);
  PlaceSound sound;
  if (recipe == recipes.end()) return sound;
  sound.beds = recipe->beds;
  // Power per sample, of the beds as they sound for a while and of the happenings at their mean pace and
  // gain.
  double power = 0;
  for (const BedShape& shape : sound.beds) {
    Bed bed(shape, seed);
    constexpr int HEARD = 20 * SAMPLE_RATE;
    double sum = 0;
    for (int i = 0; i < HEARD; ++i) {
      const auto [left, right] = bed.Next();
      sum += (left * left + right * right) / 2.0;
    }
    power += sum / HEARD;
  }
  const auto energy = [](const Samples& samples) {
    double sum = 0;
    for (const std::int16_t sample : samples) sum += (sample / 32768.0) * (sample / 32768.0);
    return sum;
  };
  for (std::size_t i = 0; i < recipe->happenings.size(); ++i) {
    const HappeningRecipe& made = recipe->happenings[i];
    Happening happening{
        .another = [made](std::uint32_t own) { return Variant(own, made.seconds, made.compose); },
        .every_from = made.every_from,
        .every_to = made.every_to,
        .gain_from = made.gain_from,
        .gain_to = made.gain_to,
        .width = made.width};
    // The level is measured on all of them, and only those kept are held: together they are megabytes.
    double each = 0;
    for (int variant = 0; variant < VARIANTS; ++variant) {
      const auto own = static_cast<std::uint32_t>(seed * 31 + i * 977 + variant);
      Samples samples = Variant(own, made.seconds, made.compose);
      each += energy(samples) / VARIANTS;
      if (std::cmp_less(variant, kept)) happening.variants.push_back(std::move(samples));
    }
    const double gain = (made.gain_from + made.gain_to) / 2;
    power += each * gain * gain / ((made.every_from + made.every_to) / 2 * SAMPLE_RATE);
    sound.happenings.push_back(std::move(happening));
  }
  // Brought to the place's loudness, as a whole.
  if (power <= 0) return sound;
  const double scale = std::pow(10, (recipe->loudness - 10 * std::log10(power)) / 20);
  for (BedShape& bed : sound.beds) bed.gain *= scale;
  for (Happening& happening : sound.happenings) {
    happening.gain_from *= scale;
    happening.gain_to *= scale;
  }
  return sound;
}

Samples ComposeTune(std::uint32_t seed) {
  const double beat = 0.78 + 0.04 * (seed / std::size(KEYS) % 7);
  Track track(BARS * BEATS * beat, seed);
  const Phrase theme = InventPhrase(track);
  for (double start = 0; const Phrase& phrase : {theme, InventPhrase(track), theme, InventPhrase(track)}) {
    PlayPhrase(track, phrase, KEYS[seed % std::size(KEYS)], start, beat);
    start += BARS_IN_PHRASE * BEATS * beat;
  }
  track.AddEcho(beat / 2, 0.22);
  track.AddEcho(0.173, 0.18);
  return track.Finish();
}

}  // namespace desktop
