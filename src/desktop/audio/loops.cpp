#include "desktop/audio/loops.h"

#include <algorithm>
#include <array>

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

// The lengths of the layers have no common measure, so that together they do not come round again for hours.
constexpr double BED_SECONDS = 13.1;
constexpr double GUST_SECONDS = 17.9;
constexpr double WAVE_SECONDS = 23.3;
constexpr double FIRE_SECONDS = 9.7;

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

// Breakers that rise, break bright and draw back, at uneven intervals.
Samples Waves(std::uint32_t seed) {
  Track track(WAVE_SECONDS, seed);
  for (double at = 0; at < WAVE_SECONDS; at += track.Random(5.5, 9)) {
    const double length = track.Random(4.5, 7);
    track.Add(Hiss{.at = at,
                   .length = length,
                   .gain = track.Random(0.05, 0.08),
                   .attack = length * 0.45,
                   .from_hz = 250,
                   .to_hz = track.Random(1800, 2600)});
    track.Add(Hiss{.at = at + length * 0.4,
                   .length = length * 0.8,
                   .gain = 0.03,
                   .attack = length * 0.1,
                   .from_hz = 3000,
                   .to_hz = 600});
  }
  return track.Finish();
}

// A fire in the hearth: a low roar, and sparks that crack at random.
Samples Fire(std::uint32_t seed) {
  Track track(FIRE_SECONDS, seed);
  track.Add(
      Hiss{.length = FIRE_SECONDS, .gain = 0.02, .attack = FIRE_SECONDS / 2, .from_hz = 180, .to_hz = 260});
  for (double at = 0; at < FIRE_SECONDS; at += track.Random(0.04, 0.6)) {
    track.Add(Hiss{.at = at,
                   .length = track.Random(0.006, 0.03),
                   .gain = track.Random(0.03, 0.12),
                   .attack = 0.001,
                   .from_hz = track.Random(2000, 6000),
                   .to_hz = 1500});
  }
  return track.Finish();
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

std::vector<Samples> ComposeAmbienceLayers(std::string_view kind, std::uint32_t seed) {
  std::vector<Samples> layers;
  layers.push_back(Wind(seed, BED_SECONDS, GUST_PACE, 1));
  layers.push_back(Wind(seed + 1, GUST_SECONDS, 3 * GUST_PACE, 1.6));
  if (kind == "waves") layers.push_back(Waves(seed + 2));
  if (kind == "fire") layers.push_back(Fire(seed + 3));
  return layers;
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
