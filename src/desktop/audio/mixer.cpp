#include "desktop/audio/mixer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <mutex>
#include <numbers>
#include <optional>
#include <random>
#include <ranges>
#include <set>
#include <utility>

#include "desktop/audio/cues.h"
#include "desktop/audio/loudness.h"
#include "desktop/audio/music_cache.h"
#include "desktop/audio/read_ahead.h"
#include "desktop/audio/score.h"
#include "desktop/audio/sound_files.h"
#include "desktop/audio/synthesis.h"
#include "desktop/workers.h"
#include "engine/assets.h"
#include "engine/format.h"
#include "engine/geometry.h"

namespace desktop {
namespace {

constexpr int DEVICE_BUFFER = 1024;
constexpr int MAX_VOICES = 32;
constexpr unsigned LOADING_THREADS = 3;  // a click must not queue behind a tune and an ambience
constexpr std::size_t IDLE_SOUND_BYTES = 4 << 20;
constexpr double SHORTEST_FADE = 1e-3;
// Music and ambience never come in or go faster than this, nor at a pause: a cut is heard as a fault.
constexpr double SHORTEST_BED_FADE_IN = 0.5;
constexpr double SHORTEST_BED_FADE_OUT = 0.3;
// An effect or a voice cut off mid-sound goes no faster than this: a scene left while a cat still mews, a
// line broken off, a slider's test sound let go.
constexpr double SHORTEST_STOP = 0.1;
constexpr double PAUSE_FADE = 0.3;
// Under a pause the music goes on, low, where the rest holds still: the options are no silence, and the
// room's music is there as the game goes on. A window out of sight holds it too.
constexpr double PAUSED_MUSIC = 0.2;  // -14 dB
// The effects stand at most this far above the music and ambience of the last second or so, as though these
// were never quieter than the floor: a click over a hushed bed is not a shout. With no music or ambience
// asked for at all, as under the logos, they are the sound, and stand as they were made. Both are weighed as
// the ear weighs them, the effects by the loudest 0.4 s that is still to come of each.
constexpr double EFFECT_HEADROOM_LU = 3;
constexpr double BED_FLOOR_LUFS = -30;
// What the effects have sounded like, as the ear weighs them, over the last 0.4 s: an effect that rises
// above its headroom though its own look ahead did not foresee it (several layers, a bend of pitch, a
// volume changed as it sounds) is held down too.
constexpr double EFFECTS_HEARD_MEMORY = 0.4;  // seconds
// How loud each channel stands at its full volume, in dB over the sounds as they were made: the music and
// the places carry the mix, so that at the options' first volumes the whole sits between -20 and -16 LUFS
// and the places are heard under the music. By SoundChannel.
constexpr std::array<double, 4> CHANNEL_LIFT_DB{0, 0, 3, 0};
// The bed of late is the quieter of what it was over a second and a half and over the last 0.4 s, so
// that the effects give way soon where the music falls away.
constexpr double BED_MEMORY = 1.5;  // seconds
constexpr double BED_SHORT_MEMORY = 0.4;
constexpr double EFFECT_BLOCK = 0.4;
constexpr double EFFECT_STEP = 0.1;
// Held down at once as an effect begins; let up again slowly, so that a long one does not pump.
constexpr float EFFECTS_RISE_STEP = 1.0f / (0.5 * SAMPLE_RATE);
// When everything stops, as the level changes, it fades while the next level's sound comes in. Music and
// ambience that have faded so far wait there, a while at most, for the next level's sound to come: a level
// that is slow to load is not heard as silence.
constexpr double CHANGE_FADE = 1.5;
constexpr double CHANGE_HOLD = 0.1;
constexpr double LONGEST_CHANGE_HOLD = 5;  // seconds
// Every change of gain is spread over at least this: a step would click.
constexpr double RAMP_SECONDS = 0.006;
constexpr float RAMP_STEP = 1.0f / (RAMP_SECONDS * SAMPLE_RATE);
// Longer sounds are read as they play. An effect is held whole for longer, since each playing bends its
// pitch a little, which a stream does not.
constexpr double STREAM_SECONDS = 3;
constexpr double STREAM_EFFECT_SECONDS = 8;
// A piece written to loop, played once, runs on into its start and fades there, rather than stopping where
// its ringing was carried round to the start. It fades only a while after its end, so that the piece that is
// to follow it, when the game is late to ask, comes in over it rather than after a silence.
constexpr double UNLOOPED_FADE = 2;
constexpr double UNLOOPED_GRACE = 6;
// Of each happening of a place, held ready to be heard.
constexpr std::size_t HAPPENING_VARIANTS_HELD = 2;
// An effect asked for again within this is heard once: two of one sound at once are one, louder and hollow.
constexpr double DOUBLED_WITHIN = 0.05;
// A repeated effect is never quite the same: a little higher or lower, a little softer.
constexpr double PITCH_SPREAD_CENTS = 30;
constexpr double GAIN_SPREAD_DB = 1.5;
// An effect at the edge of the screen leans this far towards its side: never wholly into one ear.
constexpr double PAN_WIDTH = 0.7;
// Above the knee, peaks are bent below the ceiling rather than clipped.
constexpr float KNEE = 0.7f;
constexpr float CEILING = 0.84f;  // -1.5 dBFS, so that what swings between the samples stays under -1
constexpr char MIDI_ENDING[] = ".mid";
constexpr char SCORE_ENDING[] = ".score";
constexpr char CUES[] = "assets/levels/common/audio/cues/";

// What a place's ambience plays now and then, at random. A variant that has been heard is made afresh.
struct Happenings {
  // Shared by the sound and every voice of it, under State::lock: a variant heard is made afresh for all.
  using Variants = std::vector<std::shared_ptr<const Clip>>;
  std::shared_ptr<Variants> variants = std::make_shared<Variants>();
  std::function<Samples(std::uint32_t seed)> another;
  double every_from, every_to, gain_from, gain_to, width;
};

struct Sound {
  // Layers that sound together, each looping on its own, and perhaps one read as it plays. None: silence.
  std::vector<std::shared_ptr<const Clip>> clips;
  std::string stream_file;
  bool comes_round = false;  // the stream is a piece written to loop
  std::vector<Happenings> happenings;
  std::vector<BedShape> beds;         // made as they play
  std::vector<double> loudest_ahead;  // of an effect's first clip, by EFFECT_STEP: see LoudestAhead

  bool Silent() const { return clips.empty() && stream_file.empty() && happenings.empty() && beds.empty(); }
};

// One happening as it sounds.
struct Sounding {
  std::shared_ptr<const Clip> clip;
  double position = 0;
  double pitch = 1;
  std::array<float, 2> sides{1, 1};
};

struct Held {
  std::shared_future<Sound> loading;
  engine::SoundChannel channel;
  unsigned level = 0;  // the last that asked for it

  bool Ready() const { return loading.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  // Its layers, and the variants of a place's happenings, but for those in `counted` already, which it joins.
  std::size_t Bytes(std::set<const Clip*>& counted) const {
    if (!Ready()) return 0;
    const Sound& sound = loading.get();
    std::size_t bytes = 0;
    const auto count = [&](const auto& clip) {
      bytes += counted.insert(clip.get()).second ? clip->Bytes() : 0;
    };
    for (const auto& clip : sound.clips) count(clip);
    for (const Happenings& happening : sound.happenings) std::ranges::for_each(*happening.variants, count);
    return bytes;
  }
};

// One playing of a sound. What the device's thread reads is guarded by State::lock.
struct Voice {
  std::string path;
  engine::SoundChannel channel;
  bool loop;
  std::shared_ptr<Held> held;
  // Moved by the mixing, so that a fade goes on while the game is busy, and begins only when the sound does.
  double level = 0;             // of its fade
  double level_per_second = 0;  // negative: on its way out
  double unpaused = 1;          // 0 once a pause has faded it out
  bool paused = false;
  bool dying = false;        // stopped by StopAll: nothing brings it back
  double held_low = 0;       // seconds that it has waited, dying, for the next level's sound
  bool comes_round = false;  // a piece written to loop

  // Set up when its sound is ready.
  bool started = false;
  std::vector<std::shared_ptr<const Clip>> clips;
  std::shared_ptr<AheadStream> stream;  // opened as its sound is ready, and started once read ahead
  double seconds = 0;                   // of one pass of its sound
  double pitch = 1;
  float variation = 1;
  std::array<float, 2> sides{1, 1};  // left and right

  std::vector<Happenings> happenings;
  std::vector<Bed> beds;
  struct Fresh {
    std::size_t happening, variant;
    std::shared_future<std::shared_ptr<const Clip>> clip;
  };
  std::vector<std::pair<std::size_t, std::size_t>> heard;  // happening and variant, since the last Update
  std::vector<Fresh> fresh;                                // being made in their place

  // Moved by the mixing.
  std::vector<double> positions;       // in frames of each clip
  std::vector<double> next_happening;  // seconds into its playing
  std::vector<Sounding> sounding;
  double played = 0;  // seconds
  float gain = 0;
  const std::vector<double>* loudest_ahead = nullptr;
  bool ended = false;
};

bool IsBed(engine::SoundChannel channel) {
  return channel == engine::SoundChannel::SOUNDTRACK || channel == engine::SoundChannel::ENV;
}

// Room for a few minutes of sound held whole: a longer file is refused before it is decoded. A file that is
// read as it plays takes no more room for being long.
std::uintmax_t MaxBytes(std::string_view ending) { return ending == ".wav" ? 32 << 20 : 8 << 20; }

bool WithinBounds(const std::string& file) {
  const std::string_view ending = std::string_view(file).substr(file.rfind('.'));
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size <= MaxBytes(ending)) return !error;
  std::cerr << engine::Format("{} is refused: {} bytes, over the {} that a sound may have\n", file, size,
                              MaxBytes(ending));
  return false;
}

// What is read from a file is held once, however many sounds play it: the effects of a family are all one
// rendering of its score.
class Shelf {
 public:
  std::shared_ptr<const Clip> Read(const std::string& file) {
    {
      const std::lock_guard guard(lock_);
      if (auto known = clips_[file].lock()) return known;
    }
    std::shared_ptr<const Clip> clip = ReadClip(file, SAMPLE_RATE);
    const std::lock_guard guard(lock_);
    std::erase_if(clips_, [](const auto& held) { return held.second.expired(); });
    if (auto known = clips_[file].lock()) return known;  // read meanwhile by another sound
    clips_[file] = clip;
    return clip;
  }

 private:
  std::mutex lock_;
  std::map<std::string, std::weak_ptr<const Clip>> clips_;
};

Sound FromFile(const std::string& file, engine::SoundChannel channel, Shelf& shelf) {
  const double longest_held = channel == engine::SoundChannel::SFX ? STREAM_EFFECT_SECONDS : STREAM_SECONDS;
  if (const auto stream = OpenStream(file, SAMPLE_RATE, false); stream && stream->Seconds() > longest_held)
    return {.stream_file = file};
  Sound sound;
  if (!WithinBounds(file)) return sound;
  if (std::shared_ptr<const Clip> clip = shelf.Read(file)) sound.clips.push_back(std::move(clip));
  return sound;
}

std::shared_ptr<const Clip> ClipOf(Samples samples) {
  auto clip = std::make_shared<Clip>();
  clip->samples = std::move(samples);
  return clip;
}

// A score that is not marked to be heard once: its rendering ends where it begins again.
bool WrittenToLoop(const engine::Assets& assets, const std::string& resource) {
  if (!resource.ends_with(SCORE_ENDING)) return false;
  const std::optional<std::string> text = assets.Read(resource);
  try {
    return text && !ReadScore(*text, 0).once;
  } catch (const ScoreError&) {
    return false;
  }
}

// The instruments of an effect's family, when they are written out.
std::string CueScore(std::string_view path) {
  return std::string(CUES) + std::string(CueFamily(path.substr(path.rfind('/') + 1))) + SCORE_ENDING;
}

Sound Find(const engine::Assets& assets, const std::string& cache, const std::string& path,
           engine::SoundChannel channel, Shelf& shelf, std::stop_token stop) {
  for (const char* ending : SOUND_FILE_ENDINGS) {
    if (const auto file = assets.Locate(path + ending)) {
      if (Sound sound = FromFile(*file, channel, shelf); !sound.Silent()) return sound;
    }
  }
  for (const char* ending : {MIDI_ENDING, SCORE_ENDING}) {
    const auto file = assets.Locate(path + ending);
    if (!file) continue;
    if (const auto rendered = RenderedMusic(*file, cache, SAMPLE_RATE, nullptr, stop)) {
      Sound sound = FromFile(*rendered, channel, shelf);
      sound.comes_round = WrittenToLoop(assets, path + ending);
      return sound;
    }
    // Stopped, or a fault in its text: a stand-in in the piece's place would be heard as the piece.
    if (FindSoundfont()) return {};
  }
  if (channel == engine::SoundChannel::SFX) {
    const std::string family = CueScore(path);
    if (const auto file = assets.Locate(family)) {
      if (const auto rendered = RenderedMusic(*file, cache, SAMPLE_RATE, nullptr, stop))
        return FromFile(*rendered, channel, shelf);
    }
  }
  if (channel == engine::SoundChannel::ENV) {
    PlaceSound place = SynthesiseAmbience(path, HAPPENING_VARIANTS_HELD);
    Sound sound;
    sound.beds = place.beds;
    for (Happening& happening : place.happenings) {
      Happenings made{.another = happening.another,
                      .every_from = happening.every_from,
                      .every_to = happening.every_to,
                      .gain_from = happening.gain_from,
                      .gain_to = happening.gain_to,
                      .width = happening.width};
      // Each variant heard is made afresh in its place, so a few at hand give every hearing another.
      for (Samples& variant : happening.variants) made.variants->push_back(ClipOf(std::move(variant)));
      sound.happenings.push_back(std::move(made));
    }
    return sound;
  }
  Samples samples = Synthesise(path, channel);
  if (samples.empty()) return {};
  return {.clips = {ClipOf(std::move(samples))}};
}

Sound Load(const engine::Assets& assets, const std::string& cache, const std::string& path,
           engine::SoundChannel channel, Shelf& shelf, std::stop_token stop) {
  Sound sound = Find(assets, cache, path, channel, shelf, stop);
  if (channel != engine::SoundChannel::SFX || sound.clips.empty()) return sound;
  const Clip& clip = *sound.clips.front();
  Stereo stereo(2 * clip.Frames());
  for (std::size_t i = 0; i < stereo.size(); ++i)
    stereo[i] = clip.samples[clip.channels == 2 ? i : i / 2] / 32768.0f;
  sound.loudest_ahead = LoudestAhead(stereo, SAMPLE_RATE, EFFECT_BLOCK, EFFECT_STEP);
  return sound;
}

float Bend(float sample) {
  const float size = std::abs(sample);
  if (size <= KNEE) return sample;
  return std::copysign(KNEE + (CEILING - KNEE) * std::tanh((size - KNEE) / (CEILING - KNEE)), sample);
}

// Every score, in the order that the game first asks for them: the opening and the menu, the effects, then
// the first chapter's first rooms (the winter tracks of the grove), its scenes and puzzles.
std::vector<std::string> ScoresAhead(const engine::Assets& assets) {
  std::vector<std::string> scores;
  for (const char* folder : {CUES, "assets/levels/common/audio", "assets/levels/common/audio/mus_env"}) {
    for (const std::string& path : assets.List(folder)) {
      if (path.ends_with(SCORE_ENDING)) scores.push_back(path);
    }
  }
  const auto rank = [](const std::string& path) {
    constexpr std::string_view FIRST[] = {
        "aud_logo_",        "aud_play_with_", "aud_preintro",    "aud_main_theme_mus", "/cues/",
        "aud_intro.",       "aud_track1_",    "aud_track2_",     "aud_track3_",        "aud_track6_",
        "aud_quietly1_mus", "aud_ho_mus",     "aud_danger3_mus", "aud_mg_mus",         "aud_track4_",
        "aud_track7_",      "aud_track5_",    "aud_track8_",     "aud_tention",        "aud_danger",
        "aud_hall_",        "aud_chamber_",   "aud_tragedy_mus", "aud_quietly1_low"};
    return std::ranges::find_if(FIRST, [&](auto word) { return path.find(word) != path.npos; }) - FIRST;
  };
  std::ranges::stable_sort(scores, {}, rank);
  return scores;
}

}  // namespace

struct Mixer::State {
  State(const engine::Assets& assets, std::string cache, std::uint32_t seed, bool live)
      : assets(assets), cache(std::move(cache)), random(seed), reader(live) {}

  std::shared_ptr<Held> Fetch(const std::string& path, engine::SoundChannel channel) {
    if (const auto known = sounds.find(path); known != sounds.end()) {
      known->second->level = level;
      return known->second;
    }
    DropIdleSounds();
    auto held = std::make_shared<Held>();
    held->channel = channel;
    held->level = level;
    held->loading = workers
                        .Submit([this, path, channel] {
                          return Load(assets, cache, path, channel, shelf, stopping.get_token());
                        })
                        .share();
    return sounds[path] = held;
  }

  // The first time the game runs, so that the first click and the menu's theme are heard on time. One thread
  // does it, a piece at a time, so that the sounds asked for now do not wait behind it.
  void RenderAhead() {
    std::vector<std::string> scores = ScoresAhead(assets);
    const std::lock_guard guard(to_render_lock);
    for (std::string& path : scores) {
      to_render.push_back(std::move(path));
      ahead.push_back(rendering_ahead.Submit([this] { RenderNext(); }));
    }
  }

  // What the game expects goes before all else that is still to be rendered, in its order.
  void Expect(const std::vector<std::string>& paths) {
    const std::lock_guard guard(to_render_lock);
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
      const std::string score = *path + SCORE_ENDING;
      if (!assets.Locate(score) || std::ranges::any_of(SOUND_FILE_ENDINGS, [&](const char* ending) {
            return assets.Locate(*path + ending).has_value();
          }))
        continue;
      const auto listed = std::ranges::find(to_render, score);
      if (listed != to_render.end()) {
        to_render.erase(listed);
      } else {
        ahead.push_back(rendering_ahead.Submit([this] { RenderNext(); }));
      }
      to_render.push_front(score);
    }
  }

  // There is a job for each score listed.
  void RenderNext() {
    std::string score;
    {
      const std::lock_guard guard(to_render_lock);
      if (to_render.empty()) return;
      score = std::move(to_render.front());
      to_render.pop_front();
    }
    if (const auto file = assets.Locate(score))
      RenderedMusic(*file, cache, SAMPLE_RATE, nullptr, stopping.get_token(), MusicNeed::AHEAD);
  }

  // Under the lock: the variants heard are made anew in the background, and take their places when made.
  void Refresh(Voice& voice) {
    for (const auto& [happening, variant] : voice.heard) {
      auto another = voice.happenings[happening].another;
      const auto seed = static_cast<std::uint32_t>(random());
      voice.fresh.push_back(
          {happening, variant, workers.Submit([another, seed] { return ClipOf(another(seed)); }).share()});
    }
    voice.heard.clear();
    std::erase_if(voice.fresh, [&](const Voice::Fresh& fresh) {
      if (fresh.clip.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
      (*voice.happenings[fresh.happening].variants)[fresh.variant] = fresh.clip.get();
      return true;
    });
  }

  // What no voice plays: all that an earlier level asked for, and the rest once it takes too much room.
  void DropIdleSounds() {
    const auto idle = [](const auto& named) {
      return named.second.use_count() == 1 && named.second->Ready();
    };
    std::erase_if(sounds, [&](const auto& named) { return idle(named) && named.second->level != level; });
    std::size_t bytes = 0;
    std::set<const Clip*> counted;
    for (const auto& named : sounds) bytes += idle(named) ? named.second->Bytes(counted) : 0;
    if (bytes > IDLE_SOUND_BYTES) std::erase_if(sounds, idle);
  }

  // Under the lock. False when the voice has ended.
  bool Advance(Voice& voice) {
    if (voice.ended) return false;
    if (voice.level_per_second < 0 && voice.level <= 0 && voice.gain <= 0) return false;
    if (!voice.started && voice.level_per_second < 0) return false;
    if (!voice.started) {
      if (!voice.held->Ready()) return true;
      const Sound& sound = voice.held->loading.get();
      if (!sound.stream_file.empty() && !voice.stream) {
        voice.stream = reader.Open([file = sound.stream_file, loop = voice.loop || sound.comes_round] {
          return OpenStream(file, SAMPLE_RATE, loop);
        });
      }
      if (voice.stream && !voice.stream->Ready()) return true;
      if (!Start(voice)) return false;
    }
    const double fades_at = voice.seconds + (voice.comes_round ? UNLOOPED_GRACE : 0);
    if (!voice.loop && voice.stream && voice.level_per_second > 0 && voice.played >= fades_at)
      voice.level_per_second = -1 / UNLOOPED_FADE;
    return true;
  }

  bool Start(Voice& voice) {
    const Sound& sound = voice.held->loading.get();
    voice.clips = sound.clips;
    voice.positions.assign(sound.clips.size(), 0);
    for (const auto& clip : sound.clips)
      voice.seconds = std::max(voice.seconds, 1.0 * clip->Frames() / SAMPLE_RATE);
    if (voice.stream && voice.stream->Failed()) voice.stream.reset();
    if (voice.stream) voice.seconds = std::max(voice.seconds, voice.stream->Seconds());
    voice.comes_round = sound.comes_round;
    voice.happenings = sound.happenings;
    for (const BedShape& shape : sound.beds)
      voice.beds.emplace_back(shape, static_cast<std::uint32_t>(random()));  // each playing another
    for (const Happenings& happening : voice.happenings) {
      // The first comes soon, so that a place is heard as itself from the start.
      std::uniform_real_distribution<double> first(0.2, 0.5 * happening.every_to);
      voice.next_happening.push_back(first(random));
    }
    if (voice.clips.empty() && !voice.stream && voice.happenings.empty() && voice.beds.empty()) return false;
    if (voice.channel == engine::SoundChannel::SFX && !voice.loop) {
      std::uniform_real_distribution<double> spread(-1, 1);
      voice.pitch = std::exp2(PITCH_SPREAD_CENTS * spread(random) / 1200);
      voice.variation = static_cast<float>(std::pow(10, -GAIN_SPREAD_DB * (1 + spread(random)) / 40));
      voice.loudest_ahead = &sound.loudest_ahead;
      // Of equal power, so that an effect in the middle is as loud as before.
      const double angle = (1 + PAN_WIDTH * place) * std::numbers::pi / 4;
      voice.sides = {static_cast<float>(std::sqrt(2.0) * std::cos(angle)),
                     static_cast<float>(std::sqrt(2.0) * std::sin(angle))};
    }
    voice.started = true;
    return true;
  }

  void Mix(Voice& voice, float* out, int frames) {
    const bool held = voice.paused || suspended;
    if (!voice.started || voice.ended || (held && voice.unpaused <= 0 && voice.gain <= 0)) return;
    // The fades move sample by sample, the gain follows them and the volume by ramps, and a held voice stands
    // still once it is silent.
    gains.clear();
    const double fade_step = voice.level_per_second / SAMPLE_RATE;
    const double pause_step = (held ? -1 : 1) / (PAUSE_FADE * SAMPLE_RATE);
    const bool goes_on = !suspended && voice.channel == engine::SoundChannel::SOUNDTRACK;
    const double held_at = held && goes_on ? std::min(PAUSED_MUSIC, voice.unpaused) : 0;
    const double volume = Volume(voice);
    const bool waits =
        voice.dying && IsBed(voice.channel) && !next_level_heard && voice.held_low < LONGEST_CHANGE_HOLD;
    const double lowest = waits ? std::min(voice.level, CHANGE_HOLD) : 0;
    if (waits && voice.level <= CHANGE_HOLD) voice.held_low += 1.0 * frames / SAMPLE_RATE;
    for (int i = 0; i < frames; ++i) {
      voice.level = std::clamp(voice.level + fade_step, lowest, 1.0);
      voice.unpaused = std::clamp(voice.unpaused + pause_step, held_at, 1.0);
      const auto target = static_cast<float>(voice.level * voice.unpaused * volume);
      voice.gain += std::clamp(target - voice.gain, -RAMP_STEP, RAMP_STEP);
      if (held && voice.unpaused <= 0 && voice.gain <= 0) break;
      gains.push_back(voice.gain);
    }
    const int count = static_cast<int>(gains.size());
    bool sounding = false;
    if (voice.stream) {
      scratch.resize(2 * count);
      const int got = voice.stream->Read(scratch.data(), count);
      for (int i = 0; i < got; ++i) {
        out[2 * i] += gains[i] * voice.sides[0] * scratch[2 * i];
        out[2 * i + 1] += gains[i] * voice.sides[1] * scratch[2 * i + 1];
      }
      // Short only at its end: what the reader has not yet read is a gap, never the end.
      sounding = got == count || !voice.stream->Ended();
    }
    for (std::size_t layer = 0; layer < voice.clips.size(); ++layer)
      sounding |= MixClip(*voice.clips[layer], voice.positions[layer], voice, out, count);
    for (Bed& bed : voice.beds) {
      for (int i = 0; i < count; ++i) {
        const auto [left, right] = bed.Next();
        out[2 * i] += gains[i] * left;
        out[2 * i + 1] += gains[i] * right;
      }
      sounding = true;
    }
    if (!voice.happenings.empty()) sounding |= MixHappenings(voice, out, count);
    voice.played += 1.0 * count / SAMPLE_RATE;
    voice.ended = !sounding;
  }

  // Each happening comes again after a time drawn afresh, as one of its variants, a little higher or lower,
  // softer or louder, from one side or the other. True: the voice goes on.
  bool MixHappenings(Voice& voice, float* out, int count) {
    std::uniform_real_distribution<double> unit(0, 1);
    for (std::size_t i = 0; i < voice.happenings.size(); ++i) {
      const Happenings& happening = voice.happenings[i];
      const Happenings::Variants& variants = *happening.variants;
      if (voice.played < voice.next_happening[i] || variants.empty()) continue;
      voice.next_happening[i] =
          voice.played + std::lerp(happening.every_from, happening.every_to, unit(random));
      const double gain = std::lerp(happening.gain_from, happening.gain_to, unit(random));
      const double angle = (1 + happening.width * (2 * unit(random) - 1)) * std::numbers::pi / 4;
      const std::size_t variant = static_cast<std::size_t>(unit(random) * variants.size()) % variants.size();
      if (happening.another) voice.heard.emplace_back(i, variant);
      voice.sounding.push_back({.clip = variants[variant],
                                .pitch = std::exp2(4 * (unit(random) - 0.5) / 12),
                                .sides = {static_cast<float>(gain * std::sqrt(2.0) * std::cos(angle)),
                                          static_cast<float>(gain * std::sqrt(2.0) * std::sin(angle))}});
    }
    for (Sounding& one : voice.sounding) {
      const Clip& clip = *one.clip;
      for (int i = 0; i < count && one.position + 1 < clip.Frames(); ++i, one.position += one.pitch) {
        const auto frame = static_cast<std::size_t>(one.position);
        const float within = static_cast<float>(one.position - frame);
        const float sample =
            (clip.samples[frame] + within * (clip.samples[frame + 1] - clip.samples[frame])) / 32768.0f;
        out[2 * i] += gains[i] * one.sides[0] * sample;
        out[2 * i + 1] += gains[i] * one.sides[1] * sample;
      }
    }
    std::erase_if(voice.sounding, [](const Sounding& one) { return one.position + 1 >= one.clip->Frames(); });
    return true;
  }

  // False once a clip that does not loop has ended.
  bool MixClip(const Clip& clip, double& position, const Voice& voice, float* out, int count) {
    const double length = static_cast<double>(clip.Frames());
    const auto sample = [&clip](std::size_t frame, int side) {
      return clip.samples[frame * clip.channels + (clip.channels == 2 ? side : 0)] / 32768.0f;
    };
    for (int i = 0; i < count; ++i) {
      if (position >= length) {
        if (!voice.loop) return false;
        position -= length;
      }
      const auto frame = static_cast<std::size_t>(position);
      const float within = static_cast<float>(position - frame);
      const std::size_t next = frame + 1 < clip.Frames() ? frame + 1 : (voice.loop ? 0 : frame);
      for (int side = 0; side < 2; ++side)
        out[2 * i + side] += gains[i] * voice.sides[side] *
                             (sample(frame, side) + within * (sample(next, side) - sample(frame, side)));
      position += voice.pitch;
    }
    return true;
  }

  void Render(float* out, int frames, const std::array<float*, 4>& channels) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (float* channel : channels) {
      if (channel) std::fill(channel, channel + 2 * frames, 0.0f);
    }
    const std::lock_guard guard(lock);
    bed.assign(2 * frames, 0.0f);
    effects.assign(2 * frames, 0.0f);
    const double effects_ahead = EffectsAhead();
    // With no effect sounding yet, the hold may fall at once: there is nothing for it to step.
    const bool effects_sounding = std::ranges::any_of(voices, [](const auto& v) {
      return v && v->channel == engine::SoundChannel::SFX && v->started && v->played > 0 && !v->ended;
    });
    next_level_heard =
        std::ranges::any_of(voices, [](const auto& v) { return v && !v->dying && v->started; });
    for (auto& voice : voices) {
      if (!voice) continue;
      if (voice->channel == engine::SoundChannel::SFX) {
        Mix(*voice, effects.data(), frames);
        continue;
      }
      float* const apart = channels[static_cast<int>(voice->channel)];
      if (!apart && !IsBed(voice->channel)) {
        Mix(*voice, out, frames);
        continue;
      }
      scratch_voice.assign(2 * frames, 0.0f);
      Mix(*voice, scratch_voice.data(), frames);
      for (int i = 0; i < 2 * frames; ++i) {
        out[i] += scratch_voice[i];
        if (apart) apart[i] += scratch_voice[i];
        if (IsBed(voice->channel)) bed[i] += scratch_voice[i];
      }
    }
    const double power = bed_weighting.Power(bed.data(), frames);
    bed_power += (power - bed_power) * std::min(1.0, frames / (BED_MEMORY * SAMPLE_RATE));
    bed_power_lately += (power - bed_power_lately) * std::min(1.0, frames / (BED_SHORT_MEMORY * SAMPLE_RATE));
    const double allowed = std::max(std::min(bed_power, bed_power_lately), PowerOf(BED_FLOOR_LUFS)) *
                           std::pow(10, EFFECT_HEADROOM_LU / 10);
    const bool under_a_bed =
        std::ranges::any_of(voices, [](const auto& v) { return v && IsBed(v->channel); });
    // What was heard of the effects of late, at the gain they were held to, stands for what they will be
    // at a gain of 1.
    const double heard = effects_heard / std::max(effects_gain * effects_gain, 1e-6f);
    const double expected = std::max(effects_ahead, effects_sounding ? heard : 0.0);
    const auto held_to =
        static_cast<float>(under_a_bed && expected > allowed ? std::sqrt(allowed / expected) : 1);
    if (!effects_sounding) effects_gain = std::min(effects_gain, held_to);
    float* const effects_apart = channels[static_cast<int>(engine::SoundChannel::SFX)];
    for (int i = 0; i < frames; ++i) {
      effects_gain += std::clamp(held_to - effects_gain, -RAMP_STEP, EFFECTS_RISE_STEP);
      for (int side = 0; side < 2; ++side) {
        const float sample = effects[2 * i + side] *= effects_gain;
        out[2 * i + side] += sample;
        if (effects_apart) effects_apart[2 * i + side] += sample;
      }
    }
    const double effects_power = effects_weighting.Power(effects.data(), frames);
    effects_heard +=
        (effects_power - effects_heard) * std::min(1.0, frames / (EFFECTS_HEARD_MEMORY * SAMPLE_RATE));
    if (!effects_sounding) effects_heard = 0;
    for (int i = 0; i < 2 * frames; ++i) out[i] = Bend(out[i]);
  }

  double Volume(const Voice& voice) const {
    const auto channel = static_cast<std::size_t>(voice.channel);
    return volumes[channel] * std::pow(10, CHANNEL_LIFT_DB[channel] / 20) * voice.variation;
  }

  // The weighted power of the loudest stretch still to come of the effects that sound, at their volumes, as
  // though these fell together.
  double EffectsAhead() const {
    double power = 0;
    for (const auto& voice : voices) {
      if (!voice || !voice->started || voice->ended || !voice->loudest_ahead || voice->positions.empty())
        continue;
      const std::vector<double>& ahead = *voice->loudest_ahead;
      const auto step = static_cast<std::size_t>(voice->positions.front() / (EFFECT_STEP * SAMPLE_RATE));
      if (step >= ahead.size()) continue;
      const double volume = Volume(*voice);
      power += ahead[step] * volume * volume;
    }
    return power;
  }

  static void Callback(void* state, Uint8* stream, int bytes) {
    State& self = *static_cast<State*>(state);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (!self.stems[0].is_open()) return self.Render(reinterpret_cast<float*>(stream), frames, {});
    std::array<float*, 4> apart{};
    for (int channel = 0; channel < 4; ++channel) {
      self.stem_frames[channel].resize(2 * frames);
      apart[channel] = self.stem_frames[channel].data();
    }
    self.Render(reinterpret_cast<float*>(stream), frames, apart);
    for (int channel = 0; channel < 4; ++channel)
      self.stems[channel].write(reinterpret_cast<const char*>(apart[channel]), bytes);
  }

  // For those who measure the mix: each channel's share of what the device plays, as the device's own
  // float stereo, in a file of its own in `folder`.
  void WriteStems(const std::string& folder) {
    constexpr const char* NAMES[] = {"effects", "ambience", "music", "voice"};
    for (int channel = 0; channel < 4; ++channel)
      stems[channel].open(folder + "/" + NAMES[channel] + ".raw", std::ios::binary);
  }

  const engine::Assets assets;
  const std::string cache;
  std::map<std::string, std::shared_ptr<Held>> sounds;
  unsigned level = 0;  // how many times everything has stopped
  mutable std::mutex lock;
  std::array<std::optional<Voice>, MAX_VOICES> voices;
  std::array<double, 4> volumes{1, 1, 1, 1};
  bool suspended = false;
  double place = 0;               // of the next effect
  bool next_level_heard = false;  // in the block being mixed: a sound that is not on its way out
  std::mt19937 random;            // of the ambiences' beds and happenings
  std::vector<float> scratch;
  std::vector<float> scratch_voice;
  std::vector<float> bed;      // the music and ambience of the block being mixed
  std::vector<float> effects;  // and its effects, before they are held down
  Weighting bed_weighting{SAMPLE_RATE};
  double bed_power = 0;  // weighted, of late
  double bed_power_lately = 0;
  Weighting effects_weighting{SAMPLE_RATE};
  double effects_heard = 0;  // weighted, of late, as held
  float effects_gain = 1;
  std::vector<float> gains;
  // The device opens with the first sound that is ready to play, so that what it plays begins with that
  // sound: the window, the pictures and the first notes all take a while at a start, and a device opened
  // before them would play nothing but zeros meanwhile.
  bool has_device = false;
  SDL_AudioSpec wanted{};
  SDL_AudioDeviceID device = 0;
  bool device_refused = false;         // when it came to open: what is asked for from then on is let go
  std::array<std::ofstream, 4> stems;  // by channel, when asked for
  std::array<std::vector<float>, 4> stem_frames;
  std::mutex to_render_lock;
  std::deque<std::string> to_render;  // scores, in the order that they are rendered ahead
  std::vector<std::future<void>> ahead;
  std::stop_source stopping;
  StreamReader reader;
  Shelf shelf;
  Workers workers{LOADING_THREADS};  // last, so that no job outlives what it reads
  Workers rendering_ahead{1};
};

std::unique_ptr<Mixer> Mixer::Open(const engine::Assets& assets, const std::string& music_cache) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  if (SDL_GetNumAudioDevices(0) == 0) {  // -1 is a driver that cannot tell before it opens
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Each start of the game hears its places afresh.
  std::unique_ptr<Mixer> mixer(new Mixer(assets, music_cache, std::random_device{}(), true));
  State& state = *mixer->state_;
  state.has_device = true;
  state.wanted.freq = SAMPLE_RATE;
  state.wanted.format = AUDIO_F32SYS;
  state.wanted.channels = 2;
  state.wanted.samples = DEVICE_BUFFER;
  state.wanted.callback = State::Callback;
  state.wanted.userdata = &state;
  if (const char* folder = std::getenv("CORVESSA_SOUND_STEMS")) state.WriteStems(folder);
  state.RenderAhead();
  return mixer;
}

// Once a sound has started: the device begins with it.
void Mixer::RenderAllMusic(const engine::Assets& assets, const std::string& music_cache) {
  for (const std::string& score : ScoresAhead(assets)) {
    if (const auto file = assets.Locate(score)) RenderedMusic(*file, music_cache, SAMPLE_RATE);
  }
}

void Mixer::OpenDeviceWhenHeard() {
  State& state = *state_;
  if (!state.has_device || state.device || state.device_refused) return;
  {
    const std::lock_guard guard(state.lock);
    if (std::ranges::none_of(state.voices, [](const auto& v) { return v && v->started; })) return;
  }
  state.device = SDL_OpenAudioDevice(nullptr, 0, &state.wanted, nullptr, 0);
  if (!state.device) {
    std::cerr << "No sound: the sound device does not open: " << SDL_GetError() << '\n';
    state.device_refused = true;
    const std::lock_guard guard(state.lock);
    for (auto& voice : state.voices) voice.reset();
    return;
  }
  SDL_PauseAudioDevice(state.device, 0);
}

std::unique_ptr<Mixer> Mixer::OpenOffline(const engine::Assets& assets, const std::string& music_cache,
                                          std::uint32_t seed) {
  return std::unique_ptr<Mixer>(new Mixer(assets, music_cache, seed, false));
}

Mixer::Mixer(const engine::Assets& assets, const std::string& music_cache, std::uint32_t seed, bool live)
    : state_(std::make_unique<State>(assets, music_cache, seed, live)) {}

Mixer::~Mixer() {
  state_->stopping.request_stop();  // a rendering that has begun would hold up the closing
  // The device's thread must stop before the voices go.
  if (state_->device) SDL_CloseAudioDevice(state_->device);
  if (state_->has_device) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (const int gaps = state_->reader.Shortfalls(); state_->device && gaps > 0)
    std::cerr << engine::Format("The music was read too late for the sound device {} times\n", gaps);
}

void Mixer::Play(engine::SoundChannel channel, const std::string& path, bool loop, double fade_in) {
  if (state_->device_refused) return;
  std::shared_ptr<Held> held = state_->Fetch(path, channel);
  {
    const std::lock_guard guard(state_->lock);
    auto& voices = state_->voices;
    if (channel == engine::SoundChannel::SFX && !loop && std::ranges::any_of(voices, [&](const auto& v) {
          return v && v->path == path && !v->loop && v->played < DOUBLED_WITHIN;
        }))
      return;
    // A loop that is still sounding carries on from where it is.
    auto voice = std::ranges::find_if(
        voices, [&](const auto& v) { return loop && v && v->loop && !v->dying && v->path == path; });
    if (voice == voices.end()) {
      voice = std::ranges::find_if(voices, [](const auto& v) { return !v; });
      if (voice == voices.end()) return;
      if (IsBed(channel)) fade_in = std::max(fade_in, SHORTEST_BED_FADE_IN);
      voice->emplace(Voice{.path = path, .channel = channel, .loop = loop, .held = std::move(held)});
      (*voice)->level = fade_in > 0 ? 0.0 : 1.0;
    }
    (*voice)->level_per_second = 1 / std::max(fade_in, SHORTEST_FADE);
    (*voice)->paused = false;
    state_->Advance(**voice);
  }
  OpenDeviceWhenHeard();
}

void Mixer::Stop(const std::string& path, double fade_out) {
  const std::lock_guard guard(state_->lock);
  for (auto& voice : state_->voices) {
    if (!voice || voice->path != path) continue;
    const double fade = std::max(fade_out, IsBed(voice->channel) ? SHORTEST_BED_FADE_OUT : SHORTEST_STOP);
    voice->level_per_second = -1 / fade;
  }
}

void Mixer::StopAll() {
  ++state_->level;
  const std::lock_guard guard(state_->lock);
  for (auto& voice : state_->voices) {
    if (!voice) continue;
    // What a pause has already silenced goes at once: it would come back only to fade.
    if (voice->paused && voice->unpaused <= 0) {
      voice.reset();
      continue;
    }
    voice->dying = true;
    voice->level_per_second = std::min(voice->level_per_second, -1 / CHANGE_FADE);
  }
}

void Mixer::SetPaused(bool paused) {
  const std::lock_guard guard(state_->lock);
  for (auto& voice : state_->voices) {
    if (voice) voice->paused = paused;
  }
}

void Mixer::Expect(const std::vector<std::string>& paths) { state_->Expect(paths); }

bool Mixer::Prepare(engine::SoundChannel channel, const std::string& path) {
  if (state_->device_refused) return true;
  // A score still to be rendered goes before the rest of the rendering ahead, and not to the threads that
  // read what is played now, which a click must not queue behind.
  const auto found = [&](const char* ending) { return state_->assets.Locate(path + ending).has_value(); };
  if (!state_->sounds.contains(path) && std::ranges::none_of(SOUND_FILE_ENDINGS, found) &&
      !found(MIDI_ENDING)) {
    const auto score = state_->assets.Locate(path + SCORE_ENDING);
    if (score && !MusicRendered(*score, state_->cache, SAMPLE_RATE)) {
      state_->Expect({path});
      return false;
    }
  }
  return state_->Fetch(path, channel)->Ready();
}

void Mixer::SetVolume(engine::SoundChannel channel, double volume) {
  const std::lock_guard guard(state_->lock);
  state_->volumes[static_cast<int>(channel)] = std::clamp(volume, 0.0, 1.0);
}

void Mixer::Update(double /*seconds*/) {
  {
    const std::lock_guard guard(state_->lock);
    bool ended = false;
    for (auto& voice : state_->voices) {
      if (voice && !state_->Advance(*voice)) voice.reset(), ended = true;
      if (voice) state_->Refresh(*voice);
    }
    // What the last level played, and waited with for this one's, goes as soon as it has faded.
    if (ended) state_->DropIdleSounds();
  }
  OpenDeviceWhenHeard();
}

void Mixer::SetSuspended(bool suspended) {
  {
    const std::lock_guard guard(state_->lock);
    state_->suspended = suspended;
  }
  Update(0);
}

double Mixer::PlaceOf(double field_x) {
  constexpr double MIDDLE = engine::FIELD_SIZE.x / 2;
  return (field_x - MIDDLE) / MIDDLE;
}

void Mixer::SetPlace(double across) {
  const std::lock_guard guard(state_->lock);
  state_->place = std::clamp(across, -1.0, 1.0);
}

void Mixer::Render(float* stereo, int frames, const std::array<float*, 4>& channels) {
  state_->Render(stereo, frames, channels);
}

void Mixer::AwaitLoading() {
  std::vector<std::shared_ptr<Held>> pending;
  std::vector<std::shared_future<std::shared_ptr<const Clip>>> fresh;
  {
    const std::lock_guard guard(state_->lock);
    // What the game made ready before it plays it too, as the first mark's notes are: its ticks would race
    // past the loading, and hear a wait that a player never hears.
    for (const auto& [path, held] : state_->sounds) pending.push_back(held);
    for (const auto& voice : state_->voices) {
      if (!voice) continue;
      pending.push_back(voice->held);
      for (const Voice::Fresh& one : voice->fresh) fresh.push_back(one.clip);
    }
  }
  for (const auto& held : pending) held->loading.wait();
  for (const auto& clip : fresh) clip.wait();
  Update(0);
}

std::size_t Mixer::HeldBytes() const {
  std::size_t bytes = 0;
  for (const Holding& holding : Holdings()) bytes += holding.bytes;
  return bytes;
}

std::vector<Mixer::Holding> Mixer::Holdings() const {
  std::vector<Holding> holdings;
  std::set<const Clip*> counted;
  const std::lock_guard guard(state_->lock);
  for (const auto& [path, held] : state_->sounds)
    holdings.push_back({path, held->channel, held->Bytes(counted)});
  // And what the voices hold beyond: the sounds of a level that has let them go.
  for (const auto& voice : state_->voices) {
    if (!voice) continue;
    std::size_t bytes = 0;
    const auto count = [&](const auto& clip) {
      bytes += counted.insert(clip.get()).second ? clip->Bytes() : 0;
    };
    std::ranges::for_each(voice->clips, count);
    for (const Happenings& happening : voice->happenings) std::ranges::for_each(*happening.variants, count);
    for (const Sounding& sounding : voice->sounding) count(sounding.clip);
    if (bytes > 0) holdings.push_back({voice->path, voice->channel, bytes});
  }
  return holdings;
}

int Mixer::Voices() const {
  const std::lock_guard guard(state_->lock);
  return static_cast<int>(std::ranges::count_if(state_->voices, [](const auto& v) { return v.has_value(); }));
}

}  // namespace desktop
