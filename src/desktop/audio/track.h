// A stretch of sound being composed, and the two instruments that play into it: tones and noise.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace desktop {

inline constexpr int SAMPLE_RATE = 44100;  // the device's too

// One channel, at SAMPLE_RATE.
using Samples = std::vector<std::int16_t>;

// A struck note, which swells for `attack` and has died away after `length`.
struct Tone {
  double at = 0;
  double note = 69;  // in semitones: 69 is the A at 440 Hz
  double length = 0.5;
  double gain = 0.2;
  double attack = 0.004;
  double overtone = 2;  // the ratio of a second, shorter partial: whole is sweet, anything else a knock
  double brightness = 0.25;
  double glide = 0;  // semitones up (or down) over its length, as a bird's call bends
  double arch = 0;   // semitones that it rises (or falls) to at its middle and comes back from
  // A quick shake of the pitch, in semitones and times a second: a bird's warble or buzz.
  double wobble = 0;
  double wobble_hz = 0;
  double third = 0;  // the share of a third partial, at three times the pitch, which thickens a call
};

// Noise whose cut-off glides between two frequencies.
struct Hiss {
  double at = 0;
  double length = 0.2;
  double gain = 0.1;
  double attack = 0.01;
  double from_hz = 1000;
  double to_hz = 1000;
};

// What runs past the end comes in again at the start, so a track loops without a seam.
class Track {
 public:
  Track(double seconds, std::uint32_t seed);

  void Add(const Tone& tone);
  void Add(const Hiss& hiss);
  void AddEcho(double delay, double gain);
  // Between the two, by the track's seed.
  double Random(double from, double to);

  Samples Finish() const;

 private:
  float& At(std::size_t sample) { return samples_[sample % samples_.size()]; }

  std::vector<float> samples_;
  std::mt19937 random_;
};

}  // namespace desktop
