// corvessa-listen: renders what a player hears, faster than real time, and measures it.
//
//   corvessa-listen piece <resource path>... [--out folder]   each sound alone, as a WAV file beside its
//                                                             figures
//   corvessa-listen session [--out file.wav] [--stems folder] the intro, the menu, the first rooms, a pause
//           [--chapter level]                                 and a change of chapter, played; or a new game
//                                                             of a later chapter, a pause, and the menu
//   corvessa-listen recording <file> [--skip seconds]         the same figures of what a window played: the
//                                                             float stereo file of SDL's disk driver
//   corvessa-listen window [--out folder] [--minutes m]       plays the game in a window on a display of its
//           [--chapter level] [--warm]                        own, through SDL's disk driver, from a first
//                                                             start with nothing rendered (or, warm, with
//                                                             what is rendered here), and measures each
//                                                             part of what it recorded; a new game of the
//                                                             first chapter, or of a later one
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <complex>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <thread>

#include "desktop/audio/loudness.h"
#include "desktop/audio/mixer.h"
#include "desktop/audio/music_cache.h"
#include "desktop/audio/music_rendering.h"
#include "desktop/audio/score.h"
#include "desktop/audio/track.h"
#include "desktop/locations.h"
#include "engine/assets.h"
#include "engine/pointer.h"
#include "support/chapters.h"
#include "support/front_end.h"
#include "support/player.h"
#include "support/story.h"
#include "support/window/window_player.h"

namespace listen {
namespace {

using desktop::SAMPLE_RATE;
using desktop::Stereo;
using engine::SoundChannel;

constexpr int TICK_FRAMES = SAMPLE_RATE / 60;
constexpr double SILENCE_DB = -60;        // a 100 ms block below this is silence
constexpr double AUDIBLE_MUSIC_DB = -45;  // a block of the music alone above this: music is heard
constexpr double CLICK_STEP = 0.04;       // a step between samples that is this large...
constexpr double CLICK_CONTRAST = 25;     // ...and this many times the steps around it
constexpr double LONGEST_PIECE = 300;     // seconds
constexpr double AMBIENCE_SECONDS = 600;  // ten minutes, in which nothing may come round
constexpr double STORY_SECONDS = 360;     // of chapter 1, after its opening
constexpr double LINGER = 3;              // seconds: a player looks around between two steps

// 16-bit stereo.
void WriteWav(const std::string& file, const Stereo& sound) {
  const auto le = [](std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> 8 * i));
  };
  std::ofstream out(file, std::ios::binary);
  const std::uint32_t data = static_cast<std::uint32_t>(sound.size() * 2);
  out << "RIFF";
  le(out, 36 + data, 4);
  out << "WAVEfmt ";
  le(out, 16, 4), le(out, 1, 2), le(out, 2, 2), le(out, SAMPLE_RATE, 4), le(out, SAMPLE_RATE * 4, 4);
  le(out, 4, 2), le(out, 16, 2);
  out << "data";
  le(out, data, 4);
  for (const float sample : sound)
    le(out, static_cast<std::uint16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767)), 2);
}

SoundChannel ChannelOf(std::string_view path) {
  if (path.ends_with("_mus") || path.ends_with("_mus_env")) return SoundChannel::SOUNDTRACK;
  if (path.ends_with("_env")) return SoundChannel::ENV;
  if (path.ends_with("_voc")) return SoundChannel::VOICE;
  return SoundChannel::SFX;
}

double Db(double level) { return level > 0 ? 20 * std::log10(level) : -200; }

// The root mean square of each block, in dBFS.
std::vector<double> BlockLevels(const Stereo& sound, double seconds) {
  const std::size_t per_block = 2 * static_cast<std::size_t>(seconds * SAMPLE_RATE);
  std::vector<double> levels;
  for (std::size_t at = 0; at + per_block <= sound.size(); at += per_block) {
    double sum = 0;
    for (std::size_t i = at; i < at + per_block; ++i) sum += sound[i] * sound[i];
    levels.push_back(Db(std::sqrt(sum / per_block)));
  }
  return levels;
}

// Steps between samples that stand out of their surroundings, with the second at which each falls.
std::vector<double> Clicks(const Stereo& sound) {
  constexpr std::size_t AROUND = 2 * SAMPLE_RATE / 200;  // 5 ms on either side
  std::vector<double> clicks;
  for (int side = 0; side < 2; ++side) {
    double last = -1;
    for (std::size_t i = AROUND + 2 + side; i + AROUND < sound.size(); i += 2) {
      const double step = std::abs(sound[i] - sound[i - 2]);
      if (step < CLICK_STEP) continue;
      double around = 0;
      for (std::size_t j = i - AROUND; j < i + AROUND; j += 2)
        around += j != i ? std::abs(sound[j] - sound[j - 2]) : 0;
      around /= AROUND / 2.0;
      const double second = i / 2.0 / SAMPLE_RATE;
      if (step > CLICK_CONTRAST * around && second - last > 0.05) clicks.push_back(last = second);
    }
  }
  std::ranges::sort(clicks);
  return clicks;
}

double LongestStretch(const std::vector<double>& levels, double block, auto&& counts) {
  double longest = 0, run = 0;
  for (const double level : levels) {
    run = counts(level) ? run + block : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// In place, of a power of two.
void Fft(std::vector<std::complex<double>>& values) {
  const std::size_t n = values.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(values[i], values[j]);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const std::complex<double> turn = std::polar(1.0, -2 * std::numbers::pi / length);
    for (std::size_t i = 0; i < n; i += length) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < length / 2; ++k, w *= turn) {
        const std::complex<double> a = values[i + k], b = values[i + k + length / 2] * w;
        values[i + k] = a + b;
        values[i + k + length / 2] = a - b;
      }
    }
  }
}

// Where the sound's energy lies: its spectral centroid, and the share above 2 kHz.
std::pair<double, double> Brightness(const Stereo& sound) {
  constexpr std::size_t SIZE = 4096;
  constexpr double HIGH_HZ = 2000;
  double weighted = 0, total = 0, high = 0;
  for (std::size_t at = 0; at + 2 * SIZE <= sound.size(); at += SAMPLE_RATE) {  // a frame every half second
    std::vector<std::complex<double>> values(SIZE);
    for (std::size_t i = 0; i < SIZE; ++i) {
      const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / SIZE);
      values[i] = window * (sound[at + 2 * i] + sound[at + 2 * i + 1]);
    }
    Fft(values);
    for (std::size_t bin = 1; bin < SIZE / 2; ++bin) {
      const double hz = 1.0 * bin * SAMPLE_RATE / SIZE, power = std::norm(values[bin]);
      weighted += hz * power;
      total += power;
      if (hz > HIGH_HZ) high += power;
    }
  }
  return total > 0 ? std::pair(weighted / total, 100 * high / total) : std::pair(0.0, 0.0);
}

// The shortest way out of sound into silence or back, and the second at which it ends: from within 6 dB of
// the loudest of the second before (or after) to below -65 dBFS (or from it), in blocks of 5 ms. A hard cut
// takes a block, a fade most of its length. None gives a large number.
std::pair<double, double> ShortestFade(const Stereo& sound, const std::vector<bool>& counted = {}) {
  constexpr double BLOCK = 0.005, HIGH = -45, LOW = -65, NEAR = 6;
  constexpr long SECOND = 200;  // blocks
  const std::vector<double> levels = BlockLevels(sound, BLOCK);
  const long count = static_cast<long>(levels.size());
  double shortest = 1e9, when = 0;
  long above = -1, below = -1;
  const auto fade = [&](long from, long to) {
    if ((to - from) * BLOCK < shortest) shortest = (to - from) * BLOCK, when = to * BLOCK;
  };
  for (long i = 0; i < count; ++i) {
    const auto tenth = static_cast<std::size_t>(i * BLOCK * 10);
    if (!counted.empty() && (tenth >= counted.size() || !counted[tenth])) continue;
    if (levels[i] >= HIGH) {
      if (below > above && above >= 0) {  // in from silence: until near the loudest of the next second
        const double top =
            *std::max_element(levels.begin() + i, levels.begin() + std::min(count, i + SECOND));
        long end = i;
        while (end < count - 1 && levels[end] < top - NEAR) ++end;
        fade(below, end);
      }
      above = i;
    } else if (levels[i] < LOW) {
      if (above > below && below >= 0) {  // out into silence: from near the loudest of the second before
        const double top =
            *std::max_element(levels.begin() + std::max(0L, above - SECOND), levels.begin() + above + 1);
        long start = above;
        while (start > 0 && levels[start] < top - NEAR) --start;
        fade(start, i);
      }
      below = i;
    }
  }
  return {shortest, when};
}

struct Figures {
  double loudness, peak, longest_silence, digital_silence;
  int clicks;
};

Figures Measure(const Stereo& sound) {
  const std::vector<double> levels = BlockLevels(sound, 0.1);
  return {desktop::IntegratedLoudness(sound, SAMPLE_RATE), desktop::TruePeak(sound),
          LongestStretch(levels, 0.1, [](double db) { return db < SILENCE_DB; }),
          LongestStretch(levels, 0.1, [](double db) { return db < -150; }),
          static_cast<int>(Clicks(sound).size())};
}

void PrintFigures(const std::string& what, const Figures& f, double seconds) {
  fmt::print(
      "{:<34} {:>6.1f} s  {:>6.1f} LUFS  peak {:>5.1f} dBTP  silence {:>4.1f} s (digital {:>4.1f} s)  clicks "
      "{}\n",
      what, seconds, f.loudness, f.peak, f.longest_silence, f.digital_silence, f.clicks);
}

// How a score is played: how far its notes begin from the grid of half beats and triplets, by the players
// alone and with the phrases' tempo, and how far their velocities move.
void PrintPlaying(const std::string& file) {
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const desktop::Score score = desktop::ReadScore(text, 1);
  if (score.notes.empty()) return;
  std::array<std::vector<double>, 2> off;  // ms, as played and as heard
  double sum = 0, squares = 0;
  int softest = 127, loudest = 0;
  for (const desktop::ScoreNote& note : score.notes) {
    for (int heard = 0; heard < 2; ++heard) {
      const double beat = heard ? score.Heard(note.beat) : note.beat;
      double nearest = 1e9;
      for (const double grid : {0.5, 1.0 / 3})
        nearest = std::min(nearest, std::abs(beat - grid * std::round(beat / grid)));
      off[heard].push_back(nearest * 60000 / score.tempo);
    }
    sum += note.velocity, squares += note.velocity * note.velocity;
    softest = std::min(softest, note.velocity), loudest = std::max(loudest, note.velocity);
  }
  const auto rms = [](std::vector<double>& ms) {
    std::ranges::sort(ms);
    double squared = 0;
    for (const double one : ms) squared += one * one;
    return std::pair(std::sqrt(squared / static_cast<double>(ms.size())), ms[ms.size() * 9 / 10]);
  };
  const auto [played, played_most] = rms(off[0]);
  const auto [heard, heard_most] = rms(off[1]);
  const double count = static_cast<double>(score.notes.size());
  const double mean = sum / count;
  fmt::print(
      "{:<34} onsets off the grid {:.1f} ms rms, 90 % within {:.1f} ms ({:.1f} and {:.1f} ms with the "
      "phrases' tempo); velocities {} to {} (sd {:.1f})\n",
      "", played, played_most, heard, heard_most, softest, loudest,
      std::sqrt(std::max(0.0, squares / count - mean * mean)));
}

int Pieces(const std::vector<std::string>& paths, const std::string& out, std::uint32_t seed) {
  const std::string root = desktop::GameRoot();
  const engine::Assets assets(root, desktop::IconFile(root));
  std::filesystem::create_directories(out);
  for (const std::string& path : paths) {
    if (const auto score = assets.Locate(path + ".score")) {
      std::string error;
      if (!desktop::RenderedMusic(*score, desktop::MusicCacheDir(), SAMPLE_RATE, &error))
        fmt::print("{}\n", error);
    }
    const auto mixer = desktop::Mixer::OpenOffline(assets, desktop::MusicCacheDir(), seed);
    // An ambience plays for ten minutes, in which it must not come round.
    const bool ambience = ChannelOf(path) == SoundChannel::ENV;
    mixer->Play(ChannelOf(path), path, ambience, 0);
    mixer->AwaitLoading();
    Stereo sound;
    const double longest = ambience ? AMBIENCE_SECONDS : LONGEST_PIECE;
    while (mixer->Voices() > 0 && sound.size() < 2 * longest * SAMPLE_RATE) {
      mixer->AwaitLoading();  // and the happenings made afresh, as a game's frames would have them in time
      sound.resize(sound.size() + 2 * TICK_FRAMES);
      mixer->Render(sound.data() + sound.size() - 2 * TICK_FRAMES, TICK_FRAMES);
      mixer->Update(1.0 / 60);
    }
    const std::string name = path.substr(path.rfind('/') + 1);
    WriteWav(out + "/" + name + ".wav", sound);
    PrintFigures(name, Measure(sound), sound.size() / 2.0 / SAMPLE_RATE);
    const auto [centroid, high] = Brightness(sound);
    fmt::print("{:<34} centroid {:>5.0f} Hz, {:>4.1f} % of the energy above 2 kHz, L/R correlation {:+.2f}\n",
               "", centroid, high, desktop::Correlation(sound));
    if (const auto score = assets.Locate(path + ".score")) PrintPlaying(*score);
    if (ambience) {
      const auto [round, period, round_from] = desktop::ComesRound(sound, SAMPLE_RATE);
      fmt::print("{:<34} like itself {:.2f} at most (from {:.1f} s, {:.1f} s later)\n", "", round, round_from,
                 period);
    }
  }
  return 0;
}

// Over 400 ms where an effect sounds, against the music and ambience over the 3 s around it, taken as never
// quieter than the mixer takes them to be when it holds an effect near them; loudest first. `left_out` tells
// the frames whose effects are no effects over the rooms' bed: a scene's own sound, or the opening's.
struct Standing {
  double over;    // LU above the bed
  double second;  // where its block begins
};
std::vector<Standing> EffectsOverBed(const Stereo& effects, const Stereo& ambience, const Stereo& music,
                                     const std::function<bool(std::size_t frame)>& left_out) {
  constexpr double BED_FLOOR = -30;
  constexpr std::size_t BLOCK = 2 * SAMPLE_RATE * 2 / 5, AROUND = 2 * 3 * SAMPLE_RATE / 2;
  const std::size_t length = std::min({effects.size(), ambience.size(), music.size()});
  std::vector<Standing> standing;
  for (std::size_t at = AROUND; at + BLOCK + AROUND < length; at += BLOCK / 2) {
    if (left_out(at / 2)) continue;
    const Stereo effect(effects.begin() + at, effects.begin() + at + BLOCK);
    const double loud = desktop::IntegratedLoudness(effect, SAMPLE_RATE);
    if (loud < -50) continue;
    Stereo bed(2 * AROUND + BLOCK);
    for (std::size_t i = 0; i < bed.size(); ++i) bed[i] = ambience[at - AROUND + i] + music[at - AROUND + i];
    standing.push_back(
        {loud - std::max(desktop::IntegratedLoudness(bed, SAMPLE_RATE), BED_FLOOR), at / 2.0 / SAMPLE_RATE});
  }
  std::ranges::sort(standing, std::ranges::greater{}, &Standing::over);
  return standing;
}

// A play that is heard: after every tick, the mixer renders that tick's sound.
class Session {
 public:
  // A chapter's level, or the game from its start when empty.
  Session(const std::string& chapter, std::uint32_t seed)
      : chapter_(chapter), mixer_(OfflineMixer(seed)), player_(Heard(chapter)) {
    drive::RecordingAudio& audio = player_.Drive().Audio();
    for (int channel = 0; channel < 4; ++channel)
      mixer_->SetVolume(SoundChannel(channel), audio.volumes[channel]);
    player_.skips_scenes = false;
    player_.on_tick = [this] { Tick(); };
    // The chapter begins once every tick of it is heard: its first room asks for its ambience as it opens.
    if (chapter.empty()) return;
    player_.Drive().Start(chapter);
    player_.WaitUntilFree();
  }

  void Run() {
    if (!chapter_.empty()) return RunChapter();
    Part("intro", [&] {
      player_.Await(
          [&] {
            if (player_.CanPress("obj_intro_logo")) player_.Click("obj_intro_logo");
            return player_.Room() == "rm_menu";
          },
          60);
    });
    Part("menu", [&] { player_.Wait(30); });
    Part("new game and its opening", [&] {
      play::StartNewGame(player_, "Listener", "casual");
      player_.Settle();
    });
    Part("chapter 1, first rooms", [&] { PlayStory(0); });
    BackToTheMenu();
  }

  // A new game of a chapter, begun at its first room: its steps for a while, with a pause, and back to the
  // menu.
  void RunChapter() {
    Part(chapter_ + ", its first rooms", [&] {
      player_.Settle();
      PlayStory(STORY_SECONDS / 2);
    });
    BackToTheMenu();
  }

  // The story's steps for STORY_SECONDS, each followed by a look around, with a pause after `pause_after`
  // seconds: the pause menu holds every sound, and lets it go again.
  void PlayStory(double pause_after) {
    const double start = clock_;
    bool paused_once = false;
    while (clock_ - start < STORY_SECONDS) {
      const std::string step = play::NextStep(player_);
      if (step.empty()) break;
      play::DoStep(player_, step);
      player_.Wait(LINGER);
      if (clock_ - start >= pause_after && !std::exchange(paused_once, true)) {
        player_.Click("int_button_menu");
        player_.Wait(2);
        player_.Click("dialog_options_button_right");
        player_.Wait(1);
      }
    }
  }

  void BackToTheMenu() {
    Part("back to the menu", [&] {
      player_.Click("int_button_menu");
      player_.Wait(1);
      player_.Click("dialog_options_button_left");
      player_.Await([&] { return player_.Level() == "menu"; }, 30);
      player_.Wait(20);
    });
  }

  void Report(const std::string& out, const std::string& stems) {
    WriteWav(out, mix_);
    if (!stems.empty()) {
      std::filesystem::create_directories(stems);
      for (const auto& [channel, name] : {std::pair{0, "effects"}, {1, "ambience"}, {2, "music"}})
        WriteWav(stems + "/" + name + ".wav", stems_[channel]);
    }
    fmt::print("Wrote {} ({:.0f} s of game time).\n\n", out, clock_);
    for (const auto& [name, from, to] : parts_) {
      const Stereo part(mix_.begin() + 2 * from, mix_.begin() + 2 * to);
      PrintFigures(name, Measure(part), (to - from) / 1.0 / SAMPLE_RATE);
    }
    const Figures whole = Measure(mix_);
    PrintFigures("the whole session", whole, mix_.size() / 2.0 / SAMPLE_RATE);

    // Digital silence and fades, but for the pause, which holds every sound on purpose.
    std::vector<bool> counted;  // by 100 ms
    for (std::size_t tick = 0; tick < paused_.size(); tick += 6) counted.push_back(!paused_[tick]);
    const std::vector<double> blocks = BlockLevels(mix_, 0.1);
    // The device opens with the first sound, as a window's does: the wait for it is not heard.
    double zeros = 0, longest_zeros = 0, zeros_end = 0;
    bool begun = false;
    for (std::size_t i = 0; i < blocks.size() && i < counted.size(); ++i) {
      begun = begun || blocks[i] >= -150;
      zeros = begun && counted[i] && blocks[i] < -150 ? zeros + 0.1 : 0;
      if (zeros > longest_zeros) longest_zeros = zeros, zeros_end = (i + 1) * 0.1;
    }
    // Of music and ambience: an effect's own attack is no fade.
    Stereo bed(mix_.size());
    for (std::size_t i = 0; i < bed.size(); ++i) bed[i] = stems_[1][i] + stems_[2][i];
    std::vector<bool> between = counted;  // and not while a scene's own sound plays instead
    for (std::size_t tick = 0; tick < in_scene_.size() && tick / 6 < between.size(); tick += 6)
      between[tick / 6] = between[tick / 6] && !in_scene_[tick];
    const auto [fade, fade_at] = ShortestFade(bed, between);
    // By 20 ms, of 1.2 ticks each: away from each change of ambience by the longest fade.
    std::vector<bool> one_ambience;
    constexpr std::size_t FADES = 2 * 60;
    for (std::size_t step = 0; step * 6 / 5 < ambience_changes_.size(); ++step) {
      const std::size_t tick = step * 6 / 5, from = tick - std::min(tick, FADES);
      one_ambience.push_back(std::none_of(ambience_changes_.begin() + from,
                                          ambience_changes_.begin() + tick + 1, std::identity{}));
    }
    const auto [round, period, round_from] = desktop::ComesRound(stems_[1], SAMPLE_RATE, one_ambience);
    fmt::print(
        "\ndigital silence outside the pause: {:.1f} s at most (ending at {:.1f} s); the shortest fade of "
        "music "
        "and ambience {:.0f} ms (at {:.1f} s)\n",
        longest_zeros, zeros_end, std::min(fade, 9.999) * 1000, fade_at);
    fmt::print(
        "ambience like itself {:.2f} at most (from {:.1f} s, {:.1f} s later): a loop would be near 1\n",
        round, round_from, period);
    double lowest_correlation = 1;
    std::string least_in_phase;
    for (std::size_t i = 0; i < music_at_.size(); ++i) {
      const std::size_t from = music_at_[i].first;
      const std::size_t to = i + 1 < music_at_.size() ? music_at_[i + 1].first : stems_[2].size() / 2;
      if (to < from + 5 * SAMPLE_RATE) continue;
      const double correlation =
          desktop::Correlation(Stereo(stems_[2].begin() + 2 * from, stems_[2].begin() + 2 * to));
      if (correlation < lowest_correlation)
        lowest_correlation = correlation, least_in_phase = music_at_[i].second;
    }
    fmt::print("every piece's L/R correlation {:+.2f} or more (the least: {})\n", lowest_correlation,
               least_in_phase);
    const std::vector<Standing> standing = EffectsOverBed();
    const double loudest_effect = standing.empty() ? -100 : standing.front().over;

    const double music = desktop::IntegratedLoudness(stems_[2], SAMPLE_RATE);
    const double effects = desktop::IntegratedLoudness(stems_[0], SAMPLE_RATE);
    const double ambience = desktop::IntegratedLoudness(stems_[1], SAMPLE_RATE);
    fmt::print(
        "\nmusic {:.1f} LUFS, effects {:.1f} LUFS while they sound ({:+.1f} LU), ambience {:.1f} LUFS\n",
        music, effects, effects - music, ambience);
    fmt::print(
        "music under {:.1f} % of the {:.0f} s in the story's rooms, and {:.1f} % of the {:.0f} s in the "
        "menu\n",
        100.0 * in_story_.second / std::max(in_story_.first, 1), in_story_.first / 60.0,
        100.0 * in_menu_.second / std::max(in_menu_.first, 1), in_menu_.first / 60.0);
    fmt::print("sounds held whole: {:.1f} MB at most\n", held_ / 1e6);
    for (const double at : Clicks(mix_)) fmt::print("  click at {:.2f} s\n", at);
    fmt::print("\nmusic asked for:\n");
    for (const std::string& line : music_) fmt::print("  {}\n", line);

    PlacesAgainstTheirMusic();
    fmt::print("the loudest effect stands {:+.1f} LU above what plays under it\n", loudest_effect);
    for (std::size_t i = 0; i < std::min<std::size_t>(standing.size(), 5); ++i)
      fmt::print("  {:+5.1f} LU at {:.1f} s: {}\n", standing[i].over, standing[i].second,
                 EffectsAt(standing[i].second));
    const bool met = whole.loudness >= -20 && whole.loudness <= -16 && whole.peak < -1 &&
                     std::abs(effects - music) <= 6 && in_story_.second >= 0.95 * in_story_.first &&
                     longest_zeros < 0.1 && fade >= 0.1 && round < 0.5 && lowest_correlation > 0 &&
                     loudest_effect <= 6;
    fmt::print(
        "\ntargets: -20 to -16 LUFS, true peak under -1 dBTP, effects within 6 LU of the music and of what "
        "plays "
        "under them, music 95 % of the story, no digital silence but in the pause, no fade under 100 ms, an "
        "ambience that does not come round, every piece in phase: {}\n",
        met ? "met" : "MISSED");
  }

 private:
  // Each place's ambience alone, as it would be heard with the music at 0, against the music that plays
  // there, over the ticks that heard that ambience and no scene.
  void PlacesAgainstTheirMusic() const {
    std::map<std::string, std::array<Stereo, 2>> heard;  // by the ambiences that loop: ambience, music
    for (std::size_t tick = 0; tick < ambience_by_tick_.size() && tick < in_scene_.size(); ++tick) {
      if (ambience_by_tick_[tick].empty() || in_scene_[tick] || paused_[tick]) continue;
      const std::size_t at = 2 * tick * TICK_FRAMES;
      for (int i = 0; i < 2; ++i) {
        const Stereo& stem = stems_[i + 1];
        heard[ambience_by_tick_[tick]][i].insert(heard[ambience_by_tick_[tick]][i].end(), stem.begin() + at,
                                                 stem.begin() + at + 2 * TICK_FRAMES);
      }
    }
    fmt::print("\neach place's ambience alone against its music (at least 10 s heard):\n");
    for (const auto& [place, sound] : heard) {
      if (sound[0].size() < 2 * 10 * SAMPLE_RATE) continue;
      const double ambience = desktop::IntegratedLoudness(sound[0], SAMPLE_RATE);
      const double music = desktop::IntegratedLoudness(sound[1], SAMPLE_RATE);
      std::string names;
      for (std::size_t from = 0; from < place.size();) {
        const std::size_t end = place.find(' ', from);
        const std::string path = place.substr(from, end - from);
        names += (names.empty() ? "" : " ") + path.substr(path.rfind('/') + 1);
        from = end == std::string::npos ? place.size() : end + 1;
      }
      fmt::print("  {:<40} {:6.1f} s  ambience {:6.1f} LUFS, music {:6.1f} LUFS: {:+5.1f} LU\n", names,
                 sound[0].size() / 2.0 / SAMPLE_RATE, ambience, music, ambience - music);
    }
  }

  // A scene's own sound, or the opening's, is no effect over the rooms' bed, nor is it while it fades as the
  // rooms' sound comes in.
  std::vector<Standing> EffectsOverBed() const {
    return listen::EffectsOverBed(stems_[0], stems_[1], stems_[2], [this](std::size_t frame) {
      const std::size_t tick = frame / TICK_FRAMES, scene_fades = 2 * 60;
      return std::any_of(in_scene_.begin() + std::min(in_scene_.size(), tick - std::min(tick, scene_fades)),
                         in_scene_.begin() + std::min(in_scene_.size(), tick + 1), std::identity{});
    });
  }

  // The effects asked for from a second before `second` to the end of its block.
  std::string EffectsAt(double second) const {
    std::string names;
    for (const auto& [at, path] : effects_) {
      if (at > second - 1 && at <= second + 0.4)
        names += (names.empty() ? "" : ", ") + path.substr(path.rfind('/') + 1);
    }
    return names;
  }

  void Part(const std::string& name, const std::function<void()>& play) {
    const std::size_t from = mix_.size() / 2;
    try {
      play();
    } catch (const std::exception& stuck) {
      fmt::print("the player stopped in \"{}\": {}\n", name, stuck.what());
    }
    parts_.emplace_back(name, from, mix_.size() / 2);
  }

  void Tick() {
    clock_ += 1.0 / 60;
    auto& played = player_.Drive().Audio().played;
    for (; seen_ < played.size(); ++seen_) {
      if (played[seen_].channel == SoundChannel::SOUNDTRACK) {
        music_.push_back(fmt::format("{:7.1f} s  {}", clock_, played[seen_].path));
        music_at_.emplace_back(mix_.size() / 2, played[seen_].path);
      }
      if (played[seen_].channel == SoundChannel::SFX) effects_.emplace_back(clock_, played[seen_].path);
    }
    std::string ambiences;
    for (const auto& sound : player_.Drive().Audio().looping)
      ambiences += sound.channel == SoundChannel::ENV ? sound.path + " " : "";
    ambience_changes_.push_back(ambiences != std::exchange(ambiences_, ambiences));
    ambience_by_tick_.push_back(ambiences);
    mixer_->SetPlace(desktop::Mixer::PlaceOf(player_.Drive().GetEngine().pointer.Position().x));
    mixer_->AwaitLoading();
    const std::size_t at = mix_.size();
    mix_.resize(at + 2 * TICK_FRAMES);
    std::array<float*, 4> apart{};
    for (int channel = 0; channel < 4; ++channel) {
      stems_[channel].resize(at + 2 * TICK_FRAMES);
      apart[channel] = stems_[channel].data() + at;
    }
    mixer_->Render(mix_.data() + at, TICK_FRAMES, apart);
    paused_.push_back(player_.Drive().Audio().paused);
    in_scene_.push_back(player_.Room() == "rm_intro" || (player_.Exists("obj_int_dialog_video_skip") &&
                                                         player_.Sees("obj_int_dialog_video_skip")));
    mixer_->Update(1.0 / 60);
    held_ = std::max(held_, mixer_->HeldBytes());

    double music = 0;
    for (std::size_t i = at; i < mix_.size(); ++i) music += stems_[2][i] * stems_[2][i];
    const bool heard = Db(std::sqrt(music / (2 * TICK_FRAMES))) > AUDIBLE_MUSIC_DB;
    // A scene's video has its own sound, which is not the rooms' music.
    if (player_.Exists("obj_int_dialog_video_skip") && player_.Sees("obj_int_dialog_video_skip")) return;
    if (player_.Room() == "rm_intro") return;
    auto& count = player_.Level() == "menu" ? in_menu_ : in_story_;
    ++count.first;
    count.second += heard;
  }

  static std::unique_ptr<desktop::Mixer> OfflineMixer(std::uint32_t seed) {
    const std::string root = desktop::GameRoot();
    return desktop::Mixer::OpenOffline(engine::Assets(root, desktop::IconFile(root)),
                                       desktop::MusicCacheDir(), seed);
  }

  // The mixer hears the game from its first tick: the first mark's notes come as the engine starts.
  drive::DriverOptions Heard(const std::string& chapter) const {
    drive::DriverOptions options =
        chapter.empty() ? drive::DriverOptions{} : play::NewGame(play::ChapterOfLevel(chapter), 1);
    options.audio_relay = mixer_.get();
    return options;
  }

  std::string chapter_;
  std::unique_ptr<desktop::Mixer> mixer_;
  play::Player player_;
  Stereo mix_;
  std::array<Stereo, 4> stems_;
  double clock_ = 0;
  std::size_t held_ = 0;                    // the most that sounds held whole took at once
  std::pair<int, int> in_story_, in_menu_;  // ticks, and those with music
  std::vector<std::tuple<std::string, std::size_t, std::size_t>> parts_;
  std::size_t seen_ = 0;
  std::vector<std::string> music_;
  std::vector<std::pair<std::size_t, std::string>> music_at_;  // the frame at which each piece was asked for
  std::vector<std::pair<double, std::string>> effects_;  // the second at which each effect was asked for
  std::vector<bool> ambience_changes_;  // by tick: another ambience is asked for, or one stops
  std::string ambiences_;               // those that loop now
  std::vector<std::string> ambience_by_tick_;
  std::vector<bool> paused_;    // by tick
  std::vector<bool> in_scene_;  // by tick: a scene plays, or the opening
};

// A window's recording: 32-bit float stereo at the device's rate, as SDL's disk driver writes it.
Stereo ReadRecording(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  Stereo sound;
  for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) sound.push_back(sample);
  return sound;
}

// The longest digital silence, in seconds.
double ReportRecording(const std::string& what, const Stereo& sound, double skip) {
  PrintFigures(what, Measure(sound), sound.size() / 2.0 / SAMPLE_RATE);
  const std::vector<double> blocks = BlockLevels(sound, 0.1);
  double zeros = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i] >= -150) continue;
    std::size_t end = i;
    while (end < blocks.size() && blocks[end] < -150) ++end;
    fmt::print("  digital silence at {:.1f} s for {:.1f} s\n", skip + i * 0.1, (end - i) * 0.1);
    zeros = std::max(zeros, (end - i) * 0.1);
    i = end;
  }
  const auto [fade, fade_at] = ShortestFade(sound);
  fmt::print(
      "digital silence {:.1f} s at most; the shortest fade {:.0f} ms (at {:.1f} s); L/R correlation "
      "{:+.2f}\n",
      zeros, std::min(fade, 9.999) * 1000, skip + fade_at, desktop::Correlation(sound));
  return zeros;
}

int Recording(const std::string& file, double skip) {
  Stereo sound = ReadRecording(file);
  const std::size_t from = std::min(sound.size(), 2 * static_cast<std::size_t>(skip * SAMPLE_RATE));
  sound.erase(sound.begin(), sound.begin() + static_cast<long>(from));
  if (sound.empty()) return 1;
  ReportRecording(file, sound, skip);
  return 0;
}

// The figures that the mix alone cannot give, from each channel's share as the window's mixer wrote it: how
// much of the rooms' time has music, whether the ambience comes round, and whether the music keeps in phase,
// by ten seconds of it at a time.
struct StemFigures {
  double fade, music_share, like_itself, least_in_phase;
};

StemFigures ReportStems(const std::string& folder,
                        const std::vector<std::pair<std::size_t, std::size_t>>& rooms,
                        const std::vector<std::pair<std::size_t, std::size_t>>& options) {
  const Stereo ambience = ReadRecording(folder + "/ambience.raw");
  const Stereo music = ReadRecording(folder + "/music.raw");
  // Of music and ambience, but under the options, which hold every sound: an effect's own attack is no fade.
  Stereo bed(std::min(ambience.size(), music.size()));
  for (std::size_t i = 0; i < bed.size(); ++i) bed[i] = ambience[i] + music[i];
  std::vector<bool> counted;  // by 100 ms
  for (std::size_t frame = 0; 2 * frame < bed.size(); frame += SAMPLE_RATE / 10) {
    counted.push_back(std::ranges::none_of(options, [&](const auto& shown) {
      return frame + SAMPLE_RATE / 10 >= shown.first && frame < shown.second;
    }));
  }
  const auto [fade, fade_at] = ShortestFade(bed, counted);
  fmt::print("\nthe shortest fade of music and ambience but under the options {:.0f} ms (at {:.1f} s)",
             std::min(fade, 9.999) * 1000, fade_at);
  std::size_t blocks = 0, heard = 0;
  Stereo ambience_in_rooms;
  double least_in_phase = 1, least_at = 0;
  constexpr std::size_t TICK = 2 * TICK_FRAMES, PHASE_BLOCK = 2 * 10 * SAMPLE_RATE;
  for (const auto& [from, to] : rooms) {
    for (std::size_t at = 2 * from; at + TICK <= std::min(music.size(), 2 * to); at += TICK) {
      double power = 0;
      for (std::size_t i = at; i < at + TICK; ++i) power += music[i] * music[i];
      ++blocks;
      heard += Db(std::sqrt(power / TICK)) > AUDIBLE_MUSIC_DB;
    }
    for (std::size_t at = 2 * from; at + PHASE_BLOCK <= std::min(music.size(), 2 * to); at += PHASE_BLOCK) {
      const Stereo block(music.begin() + at, music.begin() + at + PHASE_BLOCK);
      if (BlockLevels(block, 10).front() < AUDIBLE_MUSIC_DB) continue;
      const double correlation = desktop::Correlation(block);
      if (correlation < least_in_phase) least_in_phase = correlation, least_at = at / 2.0 / SAMPLE_RATE;
    }
    ambience_in_rooms.insert(ambience_in_rooms.end(), ambience.begin() + std::min(ambience.size(), 2 * from),
                             ambience.begin() + std::min(ambience.size(), 2 * to));
  }
  const auto [round, period, round_from] = desktop::ComesRound(ambience_in_rooms, SAMPLE_RATE);
  const Stereo effects = ReadRecording(folder + "/effects.raw");
  Stereo music_in_rooms, effects_in_rooms;
  for (const auto& [from, to] : rooms) {
    const auto part = [&](const Stereo& stem, Stereo& into) {
      into.insert(into.end(), stem.begin() + std::min(stem.size(), 2 * from),
                  stem.begin() + std::min(stem.size(), 2 * to));
    };
    part(music, music_in_rooms), part(effects, effects_in_rooms);
  }
  const std::vector<Standing> standing = EffectsOverBed(effects, ambience, music, [&](std::size_t frame) {
    return std::ranges::none_of(rooms,
                                [&](const auto& room) { return frame >= room.first && frame < room.second; });
  });
  fmt::print(
      "\n\nin the rooms, as the window's mixer wrote each channel: music {:.1f} LUFS, ambience {:.1f} LUFS "
      "({:+.1f} LU), effects {:.1f} LUFS while they sound; the loudest effect stands {:+.1f} LU above what "
      "plays under it",
      desktop::IntegratedLoudness(music_in_rooms, SAMPLE_RATE),
      desktop::IntegratedLoudness(ambience_in_rooms, SAMPLE_RATE),
      desktop::IntegratedLoudness(ambience_in_rooms, SAMPLE_RATE) -
          desktop::IntegratedLoudness(music_in_rooms, SAMPLE_RATE),
      desktop::IntegratedLoudness(effects_in_rooms, SAMPLE_RATE),
      standing.empty() ? -100 : standing.front().over);
  for (std::size_t i = 0; i < std::min<std::size_t>(standing.size(), 5); ++i)
    fmt::print("\n  {:+5.1f} LU at {:.1f} s", standing[i].over, standing[i].second);
  fmt::print(
      "\n\nin the rooms ({:.0f} s): music under {:.1f} % of the time; the music's L/R correlation {:+.2f} at "
      "least, by 10 s (at {:.0f} s); ambience like itself {:.2f} at most (from {:.1f} s of the rooms, {:.1f} "
      "s later): a loop would be near 1\n",
      blocks / 60.0, 100.0 * heard / std::max<std::size_t>(blocks, 1), least_in_phase, least_at, round,
      round_from, period);
  return {fade, 100.0 * heard / std::max<std::size_t>(blocks, 1), round, least_in_phase};
}

// The game in a window, heard through SDL's disk driver, which writes what a device would play as fast as a
// device would play it. The first start has nothing rendered: the logos, the film and the menu play while the
// music is rendered. Then a new game, of the first chapter or of `chapter`, its first rooms for `minutes`, a
// pause, and the way back to the menu. The window's mixer writes each channel's share beside the mix.
constexpr char PAUSE[] = "a pause";
constexpr char LEAVING[] = "the options, to leave";

int Window(const std::string& folder, double minutes, const std::string& chapter, bool warm) {
  using namespace std::chrono_literals;
  std::filesystem::create_directories(folder);
  play::VirtualDesktop display;
  const desktop::TemporaryDir data_dir, cache;
  if (!warm) setenv("XDG_CACHE_HOME", cache.Path().c_str(), true);
  setenv("SDL_AUDIODRIVER", "disk", true);
  const auto recorded = [&](const std::string& name) { return folder + "/" + name + ".raw"; };
  const auto frames = [](const std::string& file) {
    std::error_code error;
    return static_cast<std::size_t>(std::filesystem::file_size(file, error) / (2 * sizeof(float)));
  };

  setenv("SDL_DISKAUDIOFILE", recorded("first-start").c_str(), true);
  {
    play::ChildProcess game(play::GameCommand(data_dir.Path()));
    std::this_thread::sleep_for(90s);
    game.Signal(SIGTERM);
    game.Wait();
  }
  if (!chapter.empty()) {  // a player who has come so far
    drive::DriverOptions saved = play::NewGame(play::ChapterOfLevel(chapter), 1);
    saved.data_dir = data_dir.Path();
    const play::Player maker(saved);
  }
  const std::string file = recorded("new-game");
  const std::string stems = folder + "/stems";
  std::filesystem::create_directories(stems);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), true);
  setenv("CORVESSA_SOUND_STEMS", stems.c_str(), true);
  std::vector<std::pair<std::string, std::size_t>> parts;  // each part's name, and the frame it begins at
  try {
    play::WindowPlayer player(display, data_dir.Path());
    parts.emplace_back("the menu", frames(file));
    std::this_thread::sleep_for(20s);
    if (chapter.empty()) {
      player.Type("Listener");
      player.Click("dialog_addprofile_button_center");
      player.Click("menu_but_play");
      player.Click("dialog_gamemode_hardcore_check");  // no tutorial stands in the way
      player.Click("dialog_gamemode_button_center");
    } else {
      if (player.Twin().CanPress("dialog_common_button_center")) player.Click("dialog_common_button_center");
      player.Click("menu_but_play");
      player.Click("btn_dialog_playchoice_" + play::ChapterOfLevel(chapter).progress + "_button_play");
    }
    parts.emplace_back("the new game's opening, skipped", frames(file));
    if (player.Twin().CanPress("obj_int_dialog_video_skip")) player.SkipVideo();
    parts.emplace_back("the first rooms", frames(file));
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(60 * minutes);
    if (chapter.empty()) {
      player.Click("obj_grove_clk_actionincastle");
      player.Click("obj_int_dialog_task");
      for (const char* letter : {"spr_grove_map", "obj_grove_letter", "obj_grove_letter"})
        player.Click(letter);
      for (const char* zone : {"roadsign", "tree"}) {
        player.Click(std::string("gzz_grove_") + zone);
        std::this_thread::sleep_for(10s);
        player.Click(std::string("obj_int_frame_subroom_button_zz_") + zone);
      }
    }
    // A task, a word from a character or a tutorial's hint may have come up meanwhile, over the menu's
    // button: the player reads it and closes it first, as at every pause.
    const auto close_what_stands_over_the_room = [&] {
      for (bool closed = true; closed;) {
        closed = false;
        for (const char* answer : {"obj_int_dialog_task", "obj_int_dialog_character_skip",
                                   "obj_int_tutorial_buttons_left", "obj_int_dialog_ho_button"}) {
          if (!player.Twin().Sees(answer) || !player.Twin().CanPress(answer)) continue;
          player.Click(answer);
          closed = true;
        }
      }
    };
    std::this_thread::sleep_until(until);
    close_what_stands_over_the_room();
    parts.emplace_back(PAUSE, frames(file));
    player.Click("int_button_menu");
    std::this_thread::sleep_for(5s);
    player.Click("dialog_options_button_right");
    parts.emplace_back("after the pause", frames(file));
    std::this_thread::sleep_for(20s);
    close_what_stands_over_the_room();
    parts.emplace_back(LEAVING, frames(file));
    player.Click("int_button_menu");
    player.Click("dialog_options_button_left");
    parts.emplace_back("back to the menu", frames(file));
    std::this_thread::sleep_for(30s);
    parts.emplace_back("", frames(file));
    player.Close();
  } catch (const std::exception& stuck) {
    fmt::print("the window's player stopped: {}\n", stuck.what());
  }
  unsetenv("CORVESSA_SOUND_STEMS");

  double zeros = ReportRecording(recorded("first-start"), ReadRecording(recorded("first-start")), 0);
  const Stereo sound = ReadRecording(file);
  fmt::print("\n");
  ReportRecording(file, sound, 0);
  std::vector<std::pair<std::size_t, std::size_t>> rooms;    // the frames in the story's rooms, but the pause
  std::vector<std::pair<std::size_t, std::size_t>> options;  // and those under the options
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::size_t from = std::min(sound.size(), 2 * parts[i].second);
    const std::size_t to = std::min(sound.size(), 2 * parts[i + 1].second);
    fmt::print("\n{} (from {:.1f} s)\n", parts[i].first, from / 2.0 / SAMPLE_RATE);
    const double part_zeros = ReportRecording(
        parts[i].first, Stereo(sound.begin() + from, sound.begin() + to), from / 2.0 / SAMPLE_RATE);
    if (parts[i].first == "the first rooms" || parts[i].first == "after the pause")
      rooms.emplace_back(from / 2, to / 2);
    if (parts[i].first == PAUSE || parts[i].first == LEAVING) {
      options.emplace_back(from / 2, to / 2);
    } else {
      zeros = std::max(zeros, part_zeros);
    }
  }
  const StemFigures stem = ReportStems(stems, rooms, options);
  const bool met = zeros < 0.1 && stem.fade >= 0.1 && stem.music_share >= 95 && stem.like_itself < 0.5 &&
                   stem.least_in_phase > 0;
  fmt::print(
      "\ndigital silence but under the options {:.1f} s at most, of the first start and the new game\n"
      "targets: no digital silence but under the options, no fade of music and ambience under 100 ms, music "
      "under 95 % of the rooms' time, an ambience that does not come round, the music in phase: {}\n",
      zeros, met ? "met" : "MISSED");
  return met ? 0 : 1;
}

}  // namespace
}  // namespace listen

int main(int argc, char** argv) {
  desktop::RenderMusicHere();
  CLI::App app("Renders what a player of Corvessa hears, and measures it.");
  app.require_subcommand(1);
  std::vector<std::string> paths;
  std::string out = "listen";
  auto* piece = app.add_subcommand("piece", "each sound alone");
  piece->add_option("paths", paths, "resource paths, as assets/levels/common/audio/aud_click_menu")
      ->required();
  piece->add_option("--out", out, "the folder for the WAV files");
  auto* session = app.add_subcommand("session", "the intro, the menu, the first rooms, a pause and a change");
  std::string wav = "session.wav";
  session->add_option("--out", wav, "the WAV file");
  std::string stems;
  session->add_option("--stems", stems, "a folder for the effects, the ambience and the music apart");
  std::string chapter;
  session->add_option("--chapter", chapter, "a new game of this level instead, as level2, level3, levelext");
  auto* recording = app.add_subcommand("recording", "what a window played, through SDL's disk driver");
  std::string recorded;
  double skip = 0;
  recording->add_option("file", recorded, "32-bit float stereo at 44.1 kHz")->required();
  recording->add_option("--skip", skip, "seconds to leave out at the start, before the window opened");
  auto* window = app.add_subcommand("window", "a first start and a new game in a window, recorded");
  std::string folder = "window";
  double minutes = 10;
  window->add_option("--out", folder, "the folder for the recordings");
  window->add_option("--minutes", minutes, "of the first rooms");
  window->add_option("--chapter", chapter, "a new game of this level instead, as level2, level3, levelext");
  bool warm = false;
  window->add_flag("--warm", warm, "with the music that this machine has rendered already: a later start");
  std::uint32_t seed = 1;
  for (CLI::App* heard : {piece, session})
    heard->add_option("--seed", seed, "draws the ambiences' beds and happenings, as another start would");
  CLI11_PARSE(app, argc, argv);
  if (*window) return listen::Window(folder, minutes, chapter, warm);
  if (*piece) return listen::Pieces(paths, out, seed);
  if (*recording) return listen::Recording(recorded, skip);
  listen::Session heard(chapter, seed);
  heard.Run();
  heard.Report(wav, stems);
  return 0;
}
