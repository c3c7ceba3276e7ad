/*
 * Adds tones and filtered noise into one buffer of floats, which Finish turns into 16-bit samples.
 * Both kinds of Add shape their sound with Envelope and write through At, so sounds may overlap.
 * Noise and Random share one seeded generator, so reordering those calls changes the sound.
 * AddEcho repeats only what was added before it.
 */
#include "desktop/audio/track.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace desktop {
namespace {

constexpr double RADIANS_PER_HZ = 2 * std::numbers::pi / SAMPLE_RATE;
constexpr double HIGHEST_HZ = SAMPLE_RATE * 0.45;

std::size_t SampleCount(double seconds) { return static_cast<std::size_t>(seconds * SAMPLE_RATE); }

// Rises smoothly from silence and falls back to it, so that nothing clicks.
double Envelope(std::size_t sample, double attack, double length) {
  const double time = 1.0 * sample / SAMPLE_RATE;
  const double rise = std::min(time / attack, 1.0);
  // Held at 1 until the attack ends; the attack must be above 0 and below the length.
  const double fall = std::min((length - time) / (length - attack), 1.0);
  return rise * rise * (3 - 2 * rise) * fall * fall * fall;
}

}  // namespace

Track::Track(double seconds, std::uint32_t seed) : samples_(SampleCount(seconds)), random_(seed) {}

void Track::Add(const Tone& tone) {
  const double hz = 440 * std::exp2((tone.note - 69) / 12);
  const double top = std::exp2((std::max(tone.glide, 0.0) + std::max(tone.arch, 0.0) + tone.wobble) / 12);
  // A partial too close to half the sample rate is dropped, as past that point it would fold back
  // to a false lower pitch. Unbent, note 117 is 7040 Hz: its third, at 21120 Hz, is over the limit
  // of 19845.
  const double brightness = hz * top * tone.overtone < HIGHEST_HZ ? tone.brightness : 0;
  const double third = hz * top * 3 < HIGHEST_HZ ? tone.third : 0;
  const std::size_t count = SampleCount(tone.length);
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double level = Envelope(i, tone.attack, tone.length);
    const double along = 1.0 * i / count;
    At(SampleCount(tone.at) + i) += tone.gain * level *
                                    (std::sin(phase) + brightness * level * std::sin(tone.overtone * phase) +
                                     third * level * level * std::sin(3 * phase));
    const double wobble = tone.wobble * std::sin(2 * std::numbers::pi * tone.wobble_hz * i / SAMPLE_RATE);
    const double bend = tone.glide * along + tone.arch * std::sin(std::numbers::pi * along) + wobble;
    // Summing the phase keeps the wave unbroken while the pitch bends.
    phase += hz * std::exp2(bend / 12) * RADIANS_PER_HZ;
  }
}

void Track::Add(const Hiss& hiss) {
  const std::size_t count = SampleCount(hiss.length);
  double first = 0, second = 0;  // two low-pass filters in a row
  for (std::size_t i = 0; i < count; ++i) {
    const double openness =
        std::min(std::lerp(hiss.from_hz, hiss.to_hz, 1.0 * i / count) * RADIANS_PER_HZ, 0.9);
    first += openness * (Random(-1, 1) - first);
    second += openness * (first - second);
    // A narrow filter lets less through; the division makes the gain mean the same at any cut-off.
    At(SampleCount(hiss.at) + i) +=
        hiss.gain * Envelope(i, hiss.attack, hiss.length) * second * 2 / std::sqrt(openness);
  }
}

void Track::AddEcho(double delay, double gain) {
  // Read from a copy, so that the echo is not itself echoed.
  const std::vector<float> dry = samples_;
  for (std::size_t i = 0; i < dry.size(); ++i) At(i + SampleCount(delay)) += gain * dry[i];
}

double Track::Random(double from, double to) { return from + (to - from) * (random_() / 0x1p32); }

Samples Track::Finish() const {
  Samples samples;
  samples.reserve(samples_.size());
  // tanh keeps loud overlaps within 16 bits: a sum of 1 becomes 24955.
  for (const float sample : samples_) samples.push_back(std::lround(std::tanh(sample) * INT16_MAX));
  return samples;
}

}  // namespace desktop
