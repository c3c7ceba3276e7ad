#include "desktop/audio/loudness.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <numeric>

namespace desktop {
namespace {

constexpr double SILENT = -70;
constexpr double BLOCK_SECONDS = 0.4;
constexpr double BLOCK_STEP = 0.1;
constexpr double RELATIVE_GATE = -10;

// The two stages of the K-weighting, designed for any rate: a shelf that lifts what the head lifts, and a
// high-pass for what the ear hardly weighs.
Weighting::Biquad Shelf(int rate) {
  const double gain = 3.99984385397, hz = 1681.9744509555319, q = 0.7071752369554193;
  const double k = std::tan(std::numbers::pi * hz / rate);
  const double vh = std::pow(10, gain / 20), vb = std::pow(vh, 0.499666774155);
  const double a0 = 1 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Weighting::Biquad HighPass(int rate) {
  const double hz = 38.13547087613982, q = 0.5003270373253953;
  const double k = std::tan(std::numbers::pi * hz / rate);
  const double a0 = 1 + k / q + k * k;
  return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// The weighted power per frame of each step of `step` seconds; a last step that is cut short counts as
// though silence followed it, when `whole`.
std::vector<double> StepPowers(const Stereo& sound, int rate, double step, bool whole = false) {
  Weighting weighting(rate);
  const std::size_t frames_per_step = static_cast<std::size_t>(step * rate);
  const std::size_t frames = sound.size() / 2;
  std::vector<double> powers;
  for (std::size_t from = 0; from + (whole ? 1 : frames_per_step) <= frames; from += frames_per_step) {
    const std::size_t count = std::min(frames_per_step, frames - from);
    powers.push_back(weighting.Power(sound.data() + 2 * from, static_cast<int>(count)) * count /
                     frames_per_step);
  }
  return powers;
}

}  // namespace

double Weighting::Biquad::operator()(double x) {
  const double y = b0 * x + z1;
  z1 = b1 * x - a1 * y + z2;
  z2 = b2 * x - a2 * y;
  return y;
}

Weighting::Weighting(int rate) : filters_{{{Shelf(rate), HighPass(rate)}, {Shelf(rate), HighPass(rate)}}} {}

double Weighting::Power(const float* stereo, int frames) {
  double sum = 0;
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < 2; ++c) {
      const double weighted = filters_[c][1](filters_[c][0](stereo[2 * i + c]));
      sum += weighted * weighted;
    }
  }
  return frames > 0 ? sum / frames : 0;
}

double Lufs(double power) { return power > 0 ? -0.691 + 10 * std::log10(power) : -200; }

double PowerOf(double lufs) { return std::pow(10, (lufs + 0.691) / 10); }

double IntegratedLoudness(const Stereo& sound, int rate) {
  const std::vector<double> steps = StepPowers(sound, rate, BLOCK_STEP);
  const int per_block = static_cast<int>(std::lround(BLOCK_SECONDS / BLOCK_STEP));
  std::vector<double> blocks;
  for (std::size_t i = 0; i + per_block <= steps.size(); ++i)
    blocks.push_back(std::accumulate(steps.begin() + i, steps.begin() + i + per_block, 0.0) / per_block);
  const auto gated_mean = [&](double gate) {
    double sum = 0;
    int count = 0;
    for (const double power : blocks) {
      if (Lufs(power) > gate) sum += power, ++count;
    }
    return count ? sum / count : 0.0;
  };
  const double absolute = gated_mean(SILENT);
  if (absolute <= 0) return Lufs(0);
  return Lufs(gated_mean(Lufs(absolute) + RELATIVE_GATE));
}

std::vector<double> BlockLoudness(const Stereo& sound, int rate, double seconds) {
  std::vector<double> loudness;
  for (const double power : StepPowers(sound, rate, seconds)) loudness.push_back(Lufs(power));
  return loudness;
}

std::vector<double> LoudestAhead(const Stereo& sound, int rate, double block, double step) {
  const std::vector<double> steps = StepPowers(sound, rate, step, true);
  const auto per_block = static_cast<std::size_t>(std::lround(block / step));
  std::vector<double> ahead(steps.size());
  double loudest = 0;
  for (std::size_t i = steps.size(); i-- > 0;) {
    double sum = 0;
    for (std::size_t j = i; j < std::min(steps.size(), i + per_block); ++j) sum += steps[j];
    loudest = std::max(loudest, sum / per_block);
    ahead[i] = loudest;
  }
  return ahead;
}

double TruePeak(const Stereo& sound) {
  // A windowed sinc over eight samples on either side, at three points between each two samples.
  constexpr int TAPS = 8, PHASES = 4;
  double kernel[PHASES][2 * TAPS];
  for (int phase = 1; phase < PHASES; ++phase) {
    for (int tap = 0; tap < 2 * TAPS; ++tap) {
      const double x = tap - TAPS + 1 - 1.0 * phase / PHASES;
      const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * x / TAPS);
      kernel[phase][tap] = window * std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
    }
  }
  double peak = 0;
  const long frames = static_cast<long>(sound.size() / 2);
  for (int c = 0; c < 2; ++c) {
    for (long i = 0; i < frames; ++i) {
      const double sample = sound[2 * i + c];
      peak = std::max(peak, std::abs(sample));
      // Only where a swing could rise above what is found already.
      if (std::abs(sample) < 0.5 * peak || i < TAPS || i + TAPS >= frames) continue;
      for (int phase = 1; phase < PHASES; ++phase) {
        double value = 0;
        for (int tap = 0; tap < 2 * TAPS; ++tap)
          value += kernel[phase][tap] * sound[2 * (i - TAPS + 1 + tap) + c];
        peak = std::max(peak, std::abs(value));
      }
    }
  }
  return peak > 0 ? 20 * std::log10(peak) : -200;
}

double Correlation(const Stereo& sound) {
  double both = 0, left = 0, right = 0;
  for (std::size_t i = 0; i + 1 < sound.size(); i += 2) {
    both += 1.0 * sound[i] * sound[i + 1];
    left += 1.0 * sound[i] * sound[i];
    right += 1.0 * sound[i + 1] * sound[i + 1];
  }
  return left > 0 && right > 0 ? both / std::sqrt(left * right) : 1;
}

void KeepInPhase(Stereo& sound, double least) {
  if (Correlation(sound) >= least) return;
  // As middle and side: left and right agree by (M - k^2 S) / (M + k^2 S), with M and S their powers.
  double middle = 0, side = 0;
  for (std::size_t i = 0; i + 1 < sound.size(); i += 2) {
    const double m = (sound[i] + sound[i + 1]) / 2, s = (sound[i] - sound[i + 1]) / 2;
    middle += m * m;
    side += s * s;
  }
  const double k = side > 0 ? std::sqrt(middle * (1 - least) / (side * (1 + least))) : 1;
  for (std::size_t i = 0; i + 1 < sound.size(); i += 2) {
    const double m = (sound[i] + sound[i + 1]) / 2, s = k * (sound[i] - sound[i + 1]) / 2;
    sound[i] = static_cast<float>(m + s);
    sound[i + 1] = static_cast<float>(m - s);
  }
}

Likeness ComesRound(const Stereo& sound, int rate, const std::vector<bool>& steady_steps) {
  constexpr double STEP = 0.02;
  constexpr std::size_t WINDOW = 500, APART = 250;  // in steps
  constexpr double SILENT_STEP = -9;                // the log of its energy: nothing is heard
  const std::size_t per = 2 * static_cast<std::size_t>(STEP * rate);
  std::vector<double> envelope;
  for (std::size_t at = 2; at + per <= sound.size(); at += per) {
    double sum = 0;
    for (std::size_t i = at; i < at + per; ++i) sum += (sound[i] - sound[i - 2]) * (sound[i] - sound[i - 2]);
    envelope.push_back(std::log10(sum + 1e-12));
  }
  // Less its swells over a fifth of a second, which a bed of wind has anywhere, and which two beds of one
  // kind share by chance over ten seconds: what is left is the fine grain of the sound and its happenings,
  // which a loop gives again exactly.
  std::vector<double> grain(envelope.size());
  constexpr std::size_t HALF = 5;
  for (std::size_t k = 0; k < envelope.size(); ++k) {
    const std::size_t from = k < HALF ? 0 : k - HALF, to = std::min(envelope.size(), k + HALF + 1);
    double mean = 0;
    for (std::size_t j = from; j < to; ++j) mean += envelope[j] / (to - from);
    grain[k] = envelope[k] - mean;
  }
  const auto stretch = [&](std::size_t from) {
    std::vector<double> part(grain.begin() + from, grain.begin() + from + WINDOW);
    double mean = 0, size = 0;
    for (const double value : part) mean += value / WINDOW;
    for (double& value : part) {
      value -= mean;
      size += value * value;
    }
    for (double& value : part) value /= std::sqrt(size + 1e-12);
    return part;
  };
  // Only where the sound is on throughout: a fade in or out has one shape wherever it comes. A quiet vault
  // where drops fall is on throughout too, though its drops stand far out of its hum.
  const auto steady = [&](std::size_t from) {
    if (!steady_steps.empty() &&
        (from + WINDOW > steady_steps.size() ||
         !std::all_of(steady_steps.begin() + from, steady_steps.begin() + from + WINDOW, std::identity{})))
      return false;
    return *std::min_element(envelope.begin() + from, envelope.begin() + from + WINDOW) > SILENT_STEP;
  };
  double most = 0, when = 0, first_at = 0;
  for (std::size_t a = 0; a + WINDOW + APART < envelope.size(); a += 100) {
    if (!steady(a)) continue;
    const std::vector<double> first = stretch(a);
    for (std::size_t b = a + APART; b + WINDOW <= envelope.size(); b += 10) {
      if (!steady(b)) continue;
      const std::vector<double> second = stretch(b);
      double alike = 0;
      for (std::size_t i = 0; i < WINDOW; ++i) alike += first[i] * second[i];
      if (alike > most) most = alike, when = (b - a) * STEP, first_at = a * STEP;
    }
  }
  return {most, when, first_at};
}

}  // namespace desktop
