#include "desktop/audio/loudness.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <numeric>
#include <utility>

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

std::vector<double> StepPowers(const Stereo& sound, int rate, double step, bool whole = false) {
  StepMeter meter(rate, step);
  meter.Add(sound.data(), sound.size() / 2);
  return meter.Powers(whole);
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

StepMeter::StepMeter(int rate, double step)
    : weighting_(rate), per_step_(static_cast<std::size_t>(step * rate)) {}

void StepMeter::AddStep(const float* stereo, std::size_t frames) {
  powers_.push_back(weighting_.Power(stereo, static_cast<int>(frames)) * frames / per_step_);
}

void StepMeter::Add(const float* stereo, std::size_t frames) {
  if (!partial_.empty()) {
    const std::size_t taken = std::min(frames, per_step_ - partial_.size() / 2);
    partial_.insert(partial_.end(), stereo, stereo + 2 * taken);
    stereo += 2 * taken;
    frames -= taken;
    if (partial_.size() < 2 * per_step_) return;
    AddStep(partial_.data(), per_step_);
    partial_.clear();
  }
  for (; frames >= per_step_; stereo += 2 * per_step_, frames -= per_step_) AddStep(stereo, per_step_);
  partial_.assign(stereo, stereo + 2 * frames);
}

std::vector<double> StepMeter::Powers(bool whole) {
  if (whole && !partial_.empty()) AddStep(partial_.data(), partial_.size() / 2);
  partial_.clear();
  return std::exchange(powers_, {});
}

LoudnessMeter::LoudnessMeter(int rate) : steps_(rate, BLOCK_STEP) {}

double LoudnessMeter::Lufs() {
  const std::vector<double> steps = steps_.Powers();
  const int per_block = static_cast<int>(std::lround(BLOCK_SECONDS / BLOCK_STEP));
  std::vector<double> blocks;
  for (std::size_t i = 0; i + per_block <= steps.size(); ++i)
    blocks.push_back(std::accumulate(steps.begin() + i, steps.begin() + i + per_block, 0.0) / per_block);
  const auto gated_mean = [&](double gate) {
    double sum = 0;
    int count = 0;
    for (const double power : blocks) {
      if (desktop::Lufs(power) > gate) sum += power, ++count;
    }
    return count ? sum / count : 0.0;
  };
  const double absolute = gated_mean(SILENT);
  if (absolute <= 0) return desktop::Lufs(0);
  return desktop::Lufs(gated_mean(desktop::Lufs(absolute) + RELATIVE_GATE));
}

double IntegratedLoudness(const Stereo& sound, int rate) {
  LoudnessMeter meter(rate);
  meter.Add(sound.data(), sound.size() / 2);
  return meter.Lufs();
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

PeakMeter::PeakMeter() {
  // A windowed sinc over eight samples on either side, at three points between each two samples.
  for (int phase = 1; phase < PHASES; ++phase) {
    for (int tap = 0; tap < 2 * TAPS; ++tap) {
      const double x = tap - TAPS + 1 - 1.0 * phase / PHASES;
      const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * x / TAPS);
      kernel_[phase][tap] = window * std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
    }
  }
}

// The sample `at`, and the swings after it when the samples on either side are there.
void PeakMeter::Look(long at, bool between) {
  const float* const around = line_.data() + (at - first_);
  const double sample = around[0];
  peak_ = std::max(peak_, std::abs(sample));
  // Only where a swing could rise above what is found already.
  if (std::abs(sample) < 0.5 * peak_ || at < TAPS || !between) return;
  for (int phase = 1; phase < PHASES; ++phase) {
    double value = 0;
    for (int tap = 0; tap < 2 * TAPS; ++tap) value += kernel_[phase][tap] * around[tap - TAPS + 1];
    peak_ = std::max(peak_, std::abs(value));
  }
}

void PeakMeter::Add(const float* stereo, std::size_t frames, int side) {
  for (std::size_t i = 0; i < frames; ++i) line_.push_back(stereo[2 * i + side]);
  const long end = first_ + static_cast<long>(line_.size());
  for (; next_ + TAPS < end; ++next_) Look(next_, true);
  // What the samples still to be looked at reach back to.
  const long kept = std::max(first_, next_ - TAPS + 1);
  line_.erase(line_.begin(), line_.begin() + (kept - first_));
  first_ = kept;
}

void PeakMeter::EndSide() {
  for (const long end = first_ + static_cast<long>(line_.size()); next_ < end; ++next_) Look(next_, false);
  line_.clear();
  first_ = next_ = 0;
}

double PeakMeter::Db() const { return peak_ > 0 ? 20 * std::log10(peak_) : -200; }

double TruePeak(const Stereo& sound) {
  PeakMeter meter;
  for (int side = 0; side < 2; ++side) {
    meter.Add(sound.data(), sound.size() / 2, side);
    meter.EndSide();
  }
  return meter.Db();
}

void PhaseMeter::Add(const float* stereo, std::size_t frames) {
  for (std::size_t i = 0; i < 2 * frames; i += 2) {
    both_ += 1.0 * stereo[i] * stereo[i + 1];
    left_ += 1.0 * stereo[i] * stereo[i];
    right_ += 1.0 * stereo[i + 1] * stereo[i + 1];
    // As middle and side: left and right agree by (M - k^2 S) / (M + k^2 S), with M and S their powers.
    const double m = (stereo[i] + stereo[i + 1]) / 2, s = (stereo[i] - stereo[i + 1]) / 2;
    middle_ += m * m;
    side_ += s * s;
  }
}

double PhaseMeter::Correlation() const {
  return left_ > 0 && right_ > 0 ? both_ / std::sqrt(left_ * right_) : 1;
}

std::optional<double> PhaseMeter::Narrowing(double least) const {
  if (Correlation() >= least) return std::nullopt;
  return side_ > 0 ? std::sqrt(middle_ * (1 - least) / (side_ * (1 + least))) : 1;
}

void Narrow(float* stereo, std::size_t frames, double narrowing) {
  for (std::size_t i = 0; i < 2 * frames; i += 2) {
    const double m = (stereo[i] + stereo[i + 1]) / 2, s = narrowing * (stereo[i] - stereo[i + 1]) / 2;
    stereo[i] = static_cast<float>(m + s);
    stereo[i + 1] = static_cast<float>(m - s);
  }
}

namespace {
constexpr double HOLD_AHEAD = 0.005;  // seconds over which the gain comes down before a peak
constexpr double HOLD_LET_GO = 0.35;  // seconds in which what is left of a cut falls to a third
}  // namespace

PeakHold::PeakHold(int rate, double ceiling_db, bool loops)
    : ceiling_(std::pow(10, ceiling_db / 20)),
      loops_(loops),
      ahead_(static_cast<std::size_t>(std::ceil(HOLD_AHEAD * rate / BLOCK))),
      letting_go_(std::exp(-1.0 * BLOCK / (HOLD_LET_GO * rate))) {}

void PeakHold::Add(const float* stereo, std::size_t frames) {
  for (std::size_t i = 0; i < frames; ++i, ++frames_) {
    if (frames_ % BLOCK == 0) needed_.push_back(0);
    const double peak = std::max(std::abs(stereo[2 * i]), std::abs(stereo[2 * i + 1]));
    if (peak > ceiling_)
      needed_.back() = std::max(needed_.back(), static_cast<float>(20 * std::log10(peak / ceiling_)));
  }
}

void PeakHold::Finish() {
  const long blocks = static_cast<long>(needed_.size());
  if (blocks == 0) return;
  const long ahead = static_cast<long>(ahead_);
  // Of any block, also before the first and past the last: those of a loop are the loop's own.
  const auto need = [&](long block) -> double {
    if (loops_) return needed_[static_cast<std::size_t>(((block % blocks) + blocks) % blocks)];
    return block >= 0 && block < blocks ? needed_[static_cast<std::size_t>(block)] : 0;
  };
  // The cut at the start of each block must keep both the block before and the block after under the
  // ceiling, since the gain moves in a straight line from one start to the next. It is reached early enough
  // to come down over `ahead` blocks, and let go slowly; the average over `ahead` blocks is the ramp down,
  // and never less than any block it reaches needs.
  const long from = loops_ ? -blocks - 2 * ahead : -2 * ahead;  // a loop is gone round once first
  std::vector<double> held;
  double last = 0;
  for (long block = from; block <= blocks; ++block) {
    double most = 0;
    for (long k = block; k <= block + ahead; ++k) most = std::max({most, need(k - 1), need(k)});
    last = std::max(most, last * letting_go_);
    held.push_back(last);
  }
  cuts_.clear();
  for (long block = 0; block <= blocks; ++block) {
    const std::size_t at = static_cast<std::size_t>(block - from);
    double sum = 0;
    for (long k = 0; k <= ahead; ++k) sum += held[at - static_cast<std::size_t>(k)];
    cuts_.push_back(static_cast<float>(sum / static_cast<double>(ahead + 1)));
  }
  gains_.clear();
  for (const float cut : cuts_) gains_.push_back(static_cast<float>(std::pow(10, -cut / 20)));
}

void PeakHold::Apply(float* stereo, std::size_t frames, std::size_t from) const {
  if (gains_.empty()) return;
  for (std::size_t i = 0; i < frames; ++i) {
    const std::size_t frame = from + i, block = std::min(frame / BLOCK, gains_.size() - 1);
    const float along = static_cast<float>(frame % BLOCK) / BLOCK;
    const float gain =
        block + 1 < gains_.size() ? std::lerp(gains_[block], gains_[block + 1], along) : gains_[block];
    stereo[2 * i] *= gain;
    stereo[2 * i + 1] *= gain;
  }
}

double PeakHold::Most() const { return cuts_.empty() ? 0 : *std::ranges::max_element(cuts_); }

double Correlation(const Stereo& sound) {
  PhaseMeter meter;
  meter.Add(sound.data(), sound.size() / 2);
  return meter.Correlation();
}

void KeepInPhase(Stereo& sound, double least) {
  PhaseMeter meter;
  meter.Add(sound.data(), sound.size() / 2);
  if (const std::optional<double> narrowing = meter.Narrowing(least))
    Narrow(sound.data(), sound.size() / 2, *narrowing);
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
