#include "desktop/audio/music_cache.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "desktop/audio/loudness.h"
#include "desktop/audio/orchestra.h"
#include "desktop/audio/sound_files.h"

namespace desktop {
namespace {

// Raised whenever the same text would sound otherwise, so that old renderings are not heard again.
constexpr int RENDERING = 11;
constexpr double HIGHEST_PEAK = -1.5;  // dBFS, before the mixer
// A piece's loudest peaks are held down by no more than this, so that its loud notes still stand out.
constexpr double HELD_AT_MOST = 6;  // dB
// An effect's sound of a few seconds keeps its attack whole: only pieces longer than this are held.
constexpr double SHORTEST_HELD = 10;  // seconds
// Left and right agree at least this much, so that a piece holds on one speaker.
constexpr double LEAST_CORRELATION = 0.25;

std::uint32_t Fnv(std::string_view text, std::uint32_t hash = 2166136261) {
  for (const unsigned char letter : text) hash = (hash ^ letter) * 16777619;
  return hash;
}

std::optional<std::string> ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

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

// The renderings under way in this process. A second ask for one waits for it rather than rendering it again
// into the same file, which would leave both with nothing.
struct Renderings {
  std::mutex lock;
  std::condition_variable_any done;
  std::set<std::string> under_way;
  std::atomic<unsigned> written{0};
};

Renderings& UnderWay() {
  static Renderings renderings;
  return renderings;
}

// Until the rendering of `cached` is ours to make, or the cache holds it. False when it is asked to stop.
bool Claim(const std::string& cached, std::stop_token stop) {
  Renderings& renderings = UnderWay();
  std::unique_lock guard(renderings.lock);
  return renderings.done.wait(guard, stop, [&] { return renderings.under_way.insert(cached).second; });
}

void Release(const std::string& cached) {
  Renderings& renderings = UnderWay();
  {
    const std::lock_guard guard(renderings.lock);
    renderings.under_way.erase(cached);
  }
  renderings.done.notify_all();
}

constexpr char RENDER_COMMAND[] = "--render-music";

std::string& ApartProgram() {
  static std::string program;
  return program;
}

// Runs `program --render-music file cache rate` and waits for it; a stop ends it. True when it rendered.
bool RenderInChild(const std::string& program, const std::string& file, const std::string& cache_dir,
                   int rate, const std::string& cached, std::stop_token stop) {
  std::vector<std::string> command{program, RENDER_COMMAND, file, cache_dir, std::to_string(rate)};
  std::vector<char*> words;
  for (std::string& word : command) words.push_back(word.data());
  words.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, words.data(), environ) != 0) return false;
  int status = 0;
  constexpr auto LOOK_EVERY = std::chrono::milliseconds(20);
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (stop.stop_requested()) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      // What it had begun to write.
      std::error_code failed;
      const std::filesystem::path begun(cached + "." + std::to_string(child) + ".");
      for (const auto& entry : std::filesystem::directory_iterator(begun.parent_path(), failed)) {
        if (entry.path().string().starts_with(begun.string())) std::filesystem::remove(entry.path(), failed);
      }
      return false;
    }
    std::this_thread::sleep_for(LOOK_EVERY);
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

namespace {

// The soundfont as the file it is: a name that the system points at another soundfont names another.
std::string SoundfontKey(const std::string& soundfont) {
  std::error_code failed;
  const std::filesystem::path real = std::filesystem::canonical(soundfont, failed);
  if (failed) return soundfont;
  const auto bytes = std::filesystem::file_size(real, failed);
  return real.string() + (failed ? "" : "/" + std::to_string(bytes));
}

// Where the rendering of this text through this soundfont is kept.
std::string CacheFile(const std::string& file, const std::string& text, const std::string& soundfont,
                      const std::string& cache_dir, int rate) {
  const std::string stem = std::filesystem::path(file).stem().string();
  const std::uint32_t key =
      Fnv(SoundfontKey(soundfont) + std::to_string(RENDERING) + std::to_string(rate), Fnv(text));
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", key);
  return cache_dir + "/" + stem + "-" + hex + ".ogg";
}

}  // namespace

bool MusicRendered(const std::string& file, const std::string& cache_dir, int rate) {
  const std::optional<std::string> soundfont = FindSoundfont();
  const std::optional<std::string> text = ReadAll(file);
  std::error_code failed;
  return !soundfont || !text ||
         std::filesystem::exists(CacheFile(file, *text, *soundfont, cache_dir, rate), failed);
}

std::optional<std::string> RenderedMusic(const std::string& file, const std::string& cache_dir, int rate,
                                         std::string* error, std::stop_token stop) {
  const std::optional<std::string> soundfont = FindSoundfont();
  const std::optional<std::string> text = ReadAll(file);
  if (!soundfont || !text) return {};
  const std::string stem = std::filesystem::path(file).stem().string();
  const std::string cached = CacheFile(file, *text, *soundfont, cache_dir, rate);
  std::error_code failed;
  if (std::filesystem::exists(cached, failed)) return cached;
  if (!Claim(cached, stop)) return {};
  struct Unclaim {
    const std::string& cached;
    ~Unclaim() { Release(cached); }
  } unclaim{cached};
  if (std::filesystem::exists(cached, failed)) return cached;  // made while this one waited
  if (const std::string& program = ApartProgram(); !program.empty()) {
    if (RenderInChild(program, file, cache_dir, rate, cached, stop) &&
        std::filesystem::exists(cached, failed))
      return cached;
    if (error && !stop.stop_requested()) *error = file + ": it could not be rendered";
    return {};
  }

  std::optional<SpooledStereo> sound;
  double loudness = Score{}.loudness;
  bool loops = false;
  if (file.ends_with(".mid")) {
    sound = SpoolMidiFile(file, *soundfont, rate, stop);
  } else {
    try {
      const Score score = ReadScore(*text, Fnv(stem));
      sound = SpoolScore(score, *soundfont, rate, stop);
      loudness = score.loudness;
      loops = !score.once;
    } catch (const ScoreError& fault) {
      if (error) *error = file + ": " + fault.what();
      return {};
    }
  }
  std::filesystem::create_directories(cache_dir, failed);
  // A name of its own, so that two games that render at once do not write into one file.
  const std::string mine =
      cached + "." + std::to_string(getpid()) + "." + std::to_string(UnderWay().written++);
  if (!sound || sound->Frames() == 0) return {};
  const Leveling leveling = Level(*sound, rate, loudness, loops);
  const bool written = WriteOgg(mine, rate, [&](const SoundBlocks& take) {
    ForEachBlock(*sound, leveling, take);
    return sound->Good();
  });
  if (!written) return {};
  std::filesystem::rename(mine, cached, failed);
  return failed ? std::nullopt : std::optional(cached);
}

void RenderMusicApart(const std::string& program) { ApartProgram() = program; }

std::optional<int> RenderMusicAsked(int argc, const char* const* argv) {
  if (argc != 5 || std::string_view(argv[1]) != RENDER_COMMAND) return std::nullopt;
  std::string error;
  const auto rendered = RenderedMusic(argv[2], argv[3], std::atoi(argv[4]), &error);
  if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
  return rendered ? 0 : 1;
}

}  // namespace desktop
