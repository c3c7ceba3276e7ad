#include "desktop/audio/music_rendering.h"

#include <cmath>
#include <functional>
#include <memory>

#include "desktop/audio/loudness.h"
#include "desktop/audio/orchestra.h"
#include "desktop/audio/sound_files.h"

namespace desktop {
namespace {

constexpr double HIGHEST_PEAK = -1.5;  // dBFS, before the mixer
// A piece's loudest peaks are held down by no more than this, so that its loud notes still stand out.
constexpr double HELD_AT_MOST = 6;  // dB
// An effect's sound of a few seconds keeps its attack whole: only pieces longer than this are held.
constexpr double SHORTEST_HELD = 10;  // seconds
// Left and right agree at least this much, so that a piece holds on one speaker.
constexpr double LEAST_CORRELATION = 0.25;

// How a rendering is brought to the loudness asked for. Where a piece's peaks would then pass the ceiling,
// they are held under it by a PeakHold, by HELD_AT_MOST at most: a piece whose peaks stand further over its
// loudness is brought only as far as that allows. An effect's sound keeps its peaks whole, and is brought
// only as far as they allow. A sound too short to be measured so has its peak brought as far under the
// loudness as a struck note's peak lies above it. Found over the whole, which is then read again a block at a
// time with it.
struct Leveling {
  std::optional<double> narrowing;  // to keep it in phase
  std::optional<float> gain;
  std::shared_ptr<PeakHold> hold;

  void operator()(float* stereo, std::size_t frames, std::size_t from) const {
    if (narrowing) Narrow(stereo, frames, *narrowing);
    if (gain) {
      for (float* sample = stereo; sample != stereo + 2 * frames; ++sample) *sample *= *gain;
    }
    if (hold) hold->Apply(stereo, frames, from);
  }
};

constexpr std::size_t LEVEL_FRAMES = 1 << 16;  // read at a time

// Each block of the sound in turn, as `leveling` leaves it.
void ForEachBlock(const SpooledStereo& sound, const Leveling& leveling,
                  const std::function<void(const float*, std::size_t)>& take) {
  Stereo block;
  for (std::size_t from = 0; from < sound.Frames(); from += LEVEL_FRAMES) {
    const std::size_t frames = std::min(LEVEL_FRAMES, sound.Frames() - from);
    block.resize(2 * frames);
    sound.Read(from, block.data(), frames);
    leveling(block.data(), frames, from);
    take(block.data(), frames);
  }
}

// The loudness and the true peak of the sound as `leveling` leaves it.
std::pair<double, double> LoudnessAndPeak(const SpooledStereo& sound, int rate, const Leveling& leveling) {
  LoudnessMeter meter(rate);
  PeakMeter peaks;
  for (int side = 0; side < 2; ++side) {
    ForEachBlock(sound, leveling, [&](const float* stereo, std::size_t frames) {
      if (side == 0) meter.Add(stereo, frames);
      peaks.Add(stereo, frames, side);
    });
    peaks.EndSide();
  }
  return {meter.Lufs(), peaks.Db()};
}

Leveling Level(const SpooledStereo& sound, int rate, double loudness, bool loops) {
  constexpr double STRUCK_CREST = 9;  // dB
  // Between the samples a peak swings higher than the samples show: the hold keeps them this far lower.
  constexpr double BETWEEN_SAMPLES = 0.5;
  Leveling leveling;
  PhaseMeter phase;
  ForEachBlock(sound, leveling, [&](const float* stereo, std::size_t frames) { phase.Add(stereo, frames); });
  leveling.narrowing = phase.Narrowing(LEAST_CORRELATION);
  const auto [now, peak] = LoudnessAndPeak(sound, rate, leveling);
  if (peak < -100) return leveling;
  const double wanted = now < -69 ? loudness + STRUCK_CREST - peak : loudness - now;
  const bool held_down = static_cast<double>(sound.Frames()) > SHORTEST_HELD * rate;
  const double gain_db = std::min(wanted, HIGHEST_PEAK + (held_down ? HELD_AT_MOST : 0) - peak);
  leveling.gain = static_cast<float>(std::pow(10, gain_db / 20));
  if (peak + gain_db <= HIGHEST_PEAK) return leveling;
  auto hold = std::make_shared<PeakHold>(rate, HIGHEST_PEAK - BETWEEN_SAMPLES, loops);
  ForEachBlock(sound, leveling, [&](const float* stereo, std::size_t frames) { hold->Add(stereo, frames); });
  hold->Finish();
  leveling.hold = hold;
  // What the hold took of the loudness is given back where the peaks leave room, and a peak that still
  // swings over the ceiling between the samples is brought under it.
  const auto [held, held_peak] = LoudnessAndPeak(sound, rate, leveling);
  const double trim = std::min(now + gain_db - held, HIGHEST_PEAK - held_peak);
  *leveling.gain *= static_cast<float>(std::pow(10, trim / 20));
  return leveling;
}

}  // namespace

bool RenderMusic(const std::string& file, const std::string& text, std::uint32_t seed,
                 const std::string& soundfont, int rate, const std::string& into, std::string* error,
                 std::stop_token stop) {
  std::optional<SpooledStereo> sound;
  double loudness = Score{}.loudness;
  bool loops = false;
  if (file.ends_with(".mid")) {
    sound = SpoolMidiFile(file, soundfont, rate, stop);
  } else {
    try {
      const Score score = ReadScore(text, seed);
      sound = SpoolScore(score, soundfont, rate, stop);
      loudness = score.loudness;
      loops = !score.once;
    } catch (const ScoreError& fault) {
      if (error) *error = file + ": " + fault.what();
      return false;
    }
  }
  if (!sound || sound->Frames() == 0) return false;
  const Leveling leveling = Level(*sound, rate, loudness, loops);
  return WriteOgg(into, rate, [&](const SoundBlocks& take) {
    ForEachBlock(*sound, leveling, take);
    return sound->Good();
  });
}

}  // namespace desktop
