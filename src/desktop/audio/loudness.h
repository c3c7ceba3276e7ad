// How loud a stretch of stereo sound is heard, and how high it swings between its samples.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "desktop/audio/orchestra.h"

namespace desktop {

// The ear's weighting of loudness (K-weighting), for sound that comes a block at a time.
class Weighting {
 public:
  explicit Weighting(int rate);
  // The weighted squares of both sides, added, per frame, over the frames that follow the last.
  double Power(const float* stereo, int frames);

  struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double operator()(double x);
  };

 private:
  std::array<std::array<Biquad, 2>, 2> filters_;  // of each side: the shelf, then the high-pass
};

// The weighted power per frame of each step of so many seconds, of a sound that comes a block at a time.
class StepMeter {
 public:
  StepMeter(int rate, double step);
  void Add(const float* stereo, std::size_t frames);
  // A last step cut short is left out, or counts as though silence followed it when `whole`.
  std::vector<double> Powers(bool whole = false);

 private:
  void AddStep(const float* stereo, std::size_t frames);

  Weighting weighting_;
  std::size_t per_step_;
  std::vector<float> partial_;  // of a step not yet whole
  std::vector<double> powers_;
};

// IntegratedLoudness of a sound that comes a block at a time.
class LoudnessMeter {
 public:
  explicit LoudnessMeter(int rate);
  void Add(const float* stereo, std::size_t frames) { steps_.Add(stereo, frames); }
  double Lufs();

 private:
  StepMeter steps_;
};

// TruePeak of a sound that comes a block at a time, side by side: the whole of the left side first, then
// the whole of the right, as TruePeak takes them.
class PeakMeter {
 public:
  PeakMeter();
  void Add(const float* stereo, std::size_t frames, int side);
  // Before the other side begins, and before Db.
  void EndSide();
  double Db() const;

 private:
  static constexpr int TAPS = 8, PHASES = 4;
  void Look(long at, bool between);

  double kernel_[PHASES][2 * TAPS];
  double peak_ = 0;
  std::vector<float> line_;  // of one side, from sample first_ on
  long first_ = 0, next_ = 0;
};

// A gain that holds a sound's peaks under a ceiling without bending them: it comes down over a few
// milliseconds before each peak that would pass the ceiling, and lets go slowly after it, so that what rings
// on after a loud note is not heard to swell back. Learnt from the whole sound a block at a time, in order,
// then applied to it a block at a time from any frame. A sound that loops is held as it comes round: its
// start is held as its end would have it.
class PeakHold {
 public:
  PeakHold(int rate, double ceiling_db, bool loops);
  void Add(const float* stereo, std::size_t frames);
  // After the last Add, before Apply.
  void Finish();
  void Apply(float* stereo, std::size_t frames, std::size_t from) const;
  // How far it holds the sound down at most, in dB.
  double Most() const;

 private:
  static constexpr std::size_t BLOCK = 32;  // frames between two settings of the gain
  double ceiling_;
  bool loops_;
  std::size_t ahead_, frames_ = 0;
  double letting_go_;          // of the cut in dB, kept from one block to the next
  std::vector<float> needed_;  // of each block: the cut in dB that keeps its peak under the ceiling
  std::vector<float> cuts_;    // in dB, at the start of each block, and one past the last
  std::vector<float> gains_;   // the same, as factors
};

// What KeepInPhase needs to know of a sound that comes a block at a time.
class PhaseMeter {
 public:
  void Add(const float* stereo, std::size_t frames);
  double Correlation() const;
  // How much to narrow what differs between the sides so that they agree by `least`; none when they do.
  std::optional<double> Narrowing(double least) const;

 private:
  double both_ = 0, left_ = 0, right_ = 0, middle_ = 0, side_ = 0;
};
// Narrows what differs between the sides by a PhaseMeter's narrowing.
void Narrow(float* stereo, std::size_t frames, double narrowing);

// In LUFS, of a weighted power per frame as Weighting gives it, and back.
double Lufs(double power);
double PowerOf(double lufs);

// Integrated loudness in LUFS: K-weighted, gated, over 400 ms blocks. Below -70 for silence.
double IntegratedLoudness(const Stereo& sound, int rate);
// Loudness of each block of `seconds`, ungated, in LUFS.
std::vector<double> BlockLoudness(const Stereo& sound, int rate, double seconds);
// For each step of `step` seconds from the start: the weighted power of the loudest `block` seconds that
// begin there or later, as a meter's block would hold it (past the end is silence).
std::vector<double> LoudestAhead(const Stereo& sound, int rate, double block, double step);
// The highest peak in dBFS, found at four times the rate so that peaks between samples count.
double TruePeak(const Stereo& sound);
// How alike left and right are, from -1 (one is the other upside down) to 1 (the same): below 0, a piece
// loses much of itself on one speaker.
double Correlation(const Stereo& sound);
// Narrows what differs between the sides until they agree at least by `least`.
void KeepInPhase(Stereo& sound, double least);

// How like a later stretch of itself a sound is: the highest correlation of the loudness of its quick changes
// (by 20 ms, less their swells over a fifth of a second) over 10 s against any stretch that starts at least
// 5 s later. A loop gives nearly 1 at its length; two calls of one kind alone in quiet give much, and a place
// full of small sounds at paces of their own little.
struct Likeness {
  double most, later, from;  // the highest correlation, how many seconds later, and from which second
};
// Only stretches that are `steady` throughout (by 20 ms, when given) and never silent are compared: a change
// of room fades one ambience into the next, and a fade has one shape wherever it comes.
Likeness ComesRound(const Stereo& sound, int rate, const std::vector<bool>& steady = {});

}  // namespace desktop
