#include "desktop/audio/orchestra.h"

#include <fcntl.h>
#include <fluidsynth.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "desktop/audio/played_font.h"
#include "desktop/owned.h"

namespace desktop {
namespace {

constexpr double RING_SECONDS = 6;  // after the last note, for the reverb and the strings to die away
constexpr int BLOCK = 64;
constexpr double SYNTH_GAIN = 0.5;
constexpr int DRUM_CHANNEL = 9;
constexpr float INAUDIBLE = 3e-4f;  // -70 dBFS
// The voices that a synthesiser can sound at once, each of which takes room of its own. A MIDI file's has the
// most from the start; a part of a score begins with fewer, and has more long before they could all be
// taken, so that no note ever takes over a voice that still sounds, and it sounds as with the most.
constexpr int MOST_VOICES = 256;
constexpr int FIRST_VOICES = 32;
constexpr int VOICES_SPARE = 16;  // more than one note's zones and layers start at once

using Settings = Owned<fluid_settings_t, delete_fluid_settings>;
using Synth = Owned<fluid_synth_t, delete_fluid_synth>;
using Player = Owned<fluid_player_t, delete_fluid_player>;

void Quiet(int /*level*/, const char* /*message*/, void* /*data*/) {}

struct Instrument {
  Settings settings;
  Synth synth;

  // A MIDI file may play on any channel without choosing its instrument, and has each channel's first one
  // ready; a score chooses the instrument of each voice, and only those are read in, through `heard` only the
  // samples that its notes play.
  Instrument(const std::string& soundfont, int rate, const ScoreRoom& room = {}, bool every_channel = true,
             const PlayedFont* heard = nullptr, int voices = MOST_VOICES)
      : settings(new_fluid_settings()) {
    for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, Quiet, nullptr);
    fluid_settings_setnum(settings.get(), "synth.sample-rate", rate);
    fluid_settings_setnum(settings.get(), "synth.gain", SYNTH_GAIN);
    fluid_settings_setint(settings.get(), "synth.polyphony", voices);
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);  // only the instruments played
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", room.size);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", room.damping);
    fluid_settings_setnum(settings.get(), "synth.reverb.width", room.width);
    fluid_settings_setnum(settings.get(), "synth.reverb.level", room.level);
    fluid_settings_setnum(settings.get(), "synth.chorus.level", room.chorus_level);
    fluid_settings_setnum(settings.get(), "synth.chorus.depth", room.chorus_depth);
    fluid_settings_setnum(settings.get(), "synth.chorus.speed", room.chorus_speed);
    synth.reset(new_fluid_synth(settings.get()));
    if (!synth) return;
    const int loaded = heard ? heard->LoadInto(synth.get())
                             : fluid_synth_sfload(synth.get(), soundfont.c_str(), every_channel);
    if (loaded == FLUID_FAILED) synth.reset();
  }

  // Before a note begins.
  void MakeRoomForNote() {
    const int voices = fluid_synth_get_polyphony(synth.get());
    if (voices < MOST_VOICES && fluid_synth_get_active_voice_count(synth.get()) + VOICES_SPARE > voices)
      fluid_synth_set_polyphony(synth.get(), std::min(2 * voices, MOST_VOICES));
  }

  void Write(Stereo& out, int frames) {
    const std::size_t start = out.size();
    out.resize(start + 2 * frames);
    fluid_synth_write_float(synth.get(), frames, out.data() + start, 0, 2, out.data() + start, 1, 2);
  }
};

// The synthesiser library sets up its tables and default modulators as its first synthesiser is made, and
// another made on another thread meanwhile goes on without waiting for them: the parts of a piece would sound
// unlike the same piece played again. The first is made here, alone, before any part begins.
void ReadySynthesisers() {
  static const bool ready = [] {
    const Settings settings(new_fluid_settings());
    const Synth synth(new_fluid_synth(settings.get()));
    return true;
  }();
  (void)ready;
}

int ChannelOf(int voice) { return voice < DRUM_CHANNEL ? voice : voice + 1; }

}  // namespace

SpooledStereo::SpooledStereo() {
  std::error_code failed;
  const std::string folder = std::filesystem::temp_directory_path(failed).string();
  file_ = open(failed ? "/tmp" : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (file_ < 0) {
    // A file system without nameless files: a named one, whose name goes at once.
    std::string name = (failed ? std::string("/tmp") : folder) + "/corvessa-music-XXXXXX";
    file_ = mkostemp(name.data(), O_CLOEXEC);
    if (file_ >= 0) unlink(name.c_str());
  }
  good_ = file_ >= 0;
}

SpooledStereo::SpooledStereo(SpooledStereo&& other) noexcept
    : file_(std::exchange(other.file_, -1)), frames_(std::exchange(other.frames_, 0)), good_(other.good_) {}

SpooledStereo& SpooledStereo::operator=(SpooledStereo&& other) noexcept {
  std::swap(file_, other.file_);
  std::swap(frames_, other.frames_);
  std::swap(good_, other.good_);
  return *this;
}

SpooledStereo::~SpooledStereo() {
  if (file_ >= 0) close(file_);
}

void SpooledStereo::Append(const float* stereo, std::size_t frames) { Write(frames_, stereo, frames); }

void SpooledStereo::Write(std::size_t from, const float* stereo, std::size_t frames) {
  const char* bytes = reinterpret_cast<const char*>(stereo);
  std::size_t left = 2 * frames * sizeof(float);
  for (off_t at = static_cast<off_t>(2 * from * sizeof(float)); good_ && left > 0;) {
    const ssize_t written = pwrite(file_, bytes, left, at);
    if (written <= 0) good_ = false;
    if (written <= 0) break;
    bytes += written, at += written, left -= written;
  }
  if (good_) frames_ = std::max(frames_, from + frames);
}

void SpooledStereo::Read(std::size_t from, float* stereo, std::size_t frames) const {
  char* bytes = reinterpret_cast<char*>(stereo);
  std::size_t left = 2 * frames * sizeof(float);
  for (off_t at = static_cast<off_t>(2 * from * sizeof(float)); good_ && left > 0;) {
    const ssize_t got = pread(file_, bytes, left, at);
    if (got <= 0) good_ = false;
    if (got <= 0) break;
    bytes += got, at += got, left -= got;
  }
}

void SpooledStereo::Shorten(std::size_t frames) {
  if (frames >= frames_) return;
  frames_ = frames;
  if (good_ && ftruncate(file_, static_cast<off_t>(2 * frames * sizeof(float))) != 0) good_ = false;
}

Stereo SpooledStereo::Whole() const {
  Stereo sound(2 * frames_);
  Read(0, sound.data(), frames_);
  return sound;
}

namespace {

// A piece's voices are played in parts at once, each on its own synthesiser: what takes the time is the
// soundfont's instruments being read in, and each part reads only its own. The synthesiser, its reverb and
// its chorus add what they are given, so the parts together sound as one synthesiser playing them all.
constexpr int MOST_PARTS = 4;
constexpr long SLICE = 16 * BLOCK * BLOCK;  // frames that a part plays before adding them to the whole

// The voices of each part: those of one program always together, so that no instrument is read twice, and
// the parts as even as their notes allow.
std::vector<std::vector<int>> Parts(const Score& score) {
  std::map<int, std::size_t> notes;  // by program
  for (const ScoreNote& note : score.notes) ++notes[score.voices[note.voice].program];
  std::vector<std::pair<std::size_t, int>> programs;
  for (const auto& [program, count] : notes) programs.emplace_back(count, program);
  std::ranges::sort(programs, std::ranges::greater{});
  const std::size_t count = std::min<std::size_t>(programs.size(), MOST_PARTS);
  std::vector<std::vector<int>> parts(std::max<std::size_t>(count, 1));
  std::vector<std::size_t> load(parts.size(), 0);
  for (const auto& [notes_of, program] : programs) {
    const std::size_t lightest = std::ranges::min_element(load) - load.begin();
    load[lightest] += notes_of;
    for (int voice = 0; voice < static_cast<int>(score.voices.size()); ++voice) {
      if (score.voices[voice].program == program) parts[lightest].push_back(voice);
    }
  }
  return parts;
}

// The parts' frames, added up in the order of the parts once every part has played them, so that a piece
// sounds the same whichever part is ahead, and written out; a part far ahead of the others waits for them,
// however late they began. Each part has a thread of its own, so the one furthest behind is always playing,
// and what is held unmixed never depends on how soon a thread gets a core.
class Mixdown {
 public:
  Mixdown(std::size_t parts, SpooledStereo& out) : out_(out), pending_(parts) {}

  // A part that cannot go on: none waits for it.
  void Fail() {
    const std::lock_guard guard(lock_);
    failed_ = true;
    moved_.notify_all();
  }

  void Add(std::size_t part, const Stereo& slice) {
    std::unique_lock guard(lock_);
    moved_.wait(guard, [&] { return pending_[part].size() < AHEAD || failed_; });
    pending_[part].insert(pending_[part].end(), slice.begin(), slice.end());
    std::size_t ready = pending_[part].size();
    for (const Stereo& other : pending_) ready = std::min(ready, other.size());
    if (ready == 0) return;
    mixed_.assign(ready, 0.0f);
    for (Stereo& played : pending_) {
      for (std::size_t i = 0; i < ready; ++i) mixed_[i] += played[i];
      played.erase(played.begin(), played.begin() + static_cast<long>(ready));
    }
    for (std::size_t i = 0; i < ready; ++i) {
      if (!(std::abs(mixed_[i]) < INAUDIBLE)) last_heard_ = written_ + i;
    }
    out_.Append(mixed_.data(), ready / 2);
    written_ += ready;
    moved_.notify_all();
  }

  // The sample after the last that is heard.
  std::size_t HeardUntil() const { return last_heard_ ? *last_heard_ + 1 : 0; }

 private:
  // Samples that a part holds unmixed at most before it waits: a slice, so that the parts' buffers, which
  // keep the room they once took, never add up to more than a few slices in all.
  static constexpr std::size_t AHEAD = 2 * SLICE;

  SpooledStereo& out_;
  std::mutex lock_;
  std::condition_variable moved_;
  std::vector<Stereo> pending_;  // of each part, from the first sample not yet written
  Stereo mixed_;
  std::size_t written_ = 0;
  std::optional<std::size_t> last_heard_;
  bool failed_ = false;
};

// The voices given, as part `part` of `mix`, `total` frames long. False when stopped.
bool PlayPart(const Score& score, const std::vector<int>& voices, const std::string& soundfont, int rate,
              long total, Mixdown& mix, std::size_t part, std::stop_token stop) {
  std::vector<bool> mine(score.voices.size(), false);
  for (const int voice : voices) mine[voice] = true;
  PlayedNotes notes;
  for (const ScoreNote& note : score.notes) {
    if (mine[note.voice]) notes[score.voices[note.voice].program - 1].emplace(note.pitch, note.velocity);
  }
  const std::optional<PlayedFont> heard = PlayedFont::Of(soundfont, notes);
  Instrument instrument(soundfont, rate, score.room, false, heard ? &*heard : nullptr, FIRST_VOICES);
  if (!instrument.synth) return false;
  fluid_synth_t* const synth = instrument.synth.get();
  for (const int voice : voices) {
    const ScoreVoice& v = score.voices[voice];
    const int channel = ChannelOf(voice);
    fluid_synth_program_change(synth, channel, v.program - 1);
    fluid_synth_cc(synth, channel, 7, std::clamp(v.volume, 0, 127));
    fluid_synth_cc(synth, channel, 10, std::clamp(64 + v.pan, 0, 127));
    fluid_synth_cc(synth, channel, 91, std::clamp(v.reverb, 0, 127));
    fluid_synth_cc(synth, channel, 93, std::clamp(v.chorus, 0, 127));
  }

  struct Event {
    long frame;
    bool on;
    const ScoreNote* note;
    const ScoreControl* control = nullptr;
  };
  const double frames_per_beat = 60.0 * rate / score.tempo;
  std::vector<Event> events;
  for (const ScoreNote& note : score.notes) {
    if (!mine[note.voice]) continue;
    const long on = std::lround(score.Heard(note.beat) * frames_per_beat);
    events.push_back({on, true, &note});
    events.push_back(
        {std::max(on + 1, std::lround(score.Heard(note.beat + note.beats) * frames_per_beat) - 1), false,
         &note});
  }
  for (const ScoreControl& control : score.controls) {
    if (mine[control.voice])
      events.push_back({std::lround(score.Heard(control.beat) * frames_per_beat), false, nullptr, &control});
  }
  // At one moment, controllers move first, and a note ends before the next one on its key begins.
  const auto order = [](const Event& event) { return event.control ? 0 : event.on ? 2 : 1; };
  std::ranges::stable_sort(events, [&](const Event& a, const Event& b) {
    return a.frame != b.frame ? a.frame < b.frame : order(a) < order(b);
  });

  Stereo slice;
  slice.reserve(2 * (SLICE + BLOCK));  // its last block may pass the slice's end
  long frame = 0, slice_from = 0;
  const auto add = [&] {
    mix.Add(part, slice);
    slice_from = frame;
    slice.clear();
  };
  for (std::size_t next = 0; frame < total;) {
    if (stop.stop_requested()) return false;
    for (; next < events.size() && events[next].frame <= frame; ++next) {
      if (const ScoreControl* control = events[next].control) {
        fluid_synth_cc(synth, ChannelOf(control->voice), control->number, std::clamp(control->value, 0, 127));
        continue;
      }
      const ScoreNote& note = *events[next].note;
      const int channel = ChannelOf(note.voice);
      if (events[next].on) {
        instrument.MakeRoomForNote();
        fluid_synth_noteon(synth, channel, note.pitch, note.velocity);
      } else {
        fluid_synth_noteoff(synth, channel, note.pitch);
      }
    }
    const long until = next < events.size() ? std::min(events[next].frame, total) : total;
    const int frames = static_cast<int>(std::clamp(until - frame, 1L, static_cast<long>(BLOCK)));
    instrument.Write(slice, frames);
    frame += frames;
    if (frame - slice_from >= SLICE) add();
  }
  add();
  return true;
}

}  // namespace

std::optional<SpooledStereo> SpoolScore(const Score& score, const std::string& soundfont, int rate,
                                        std::stop_token stop) {
  const double frames_per_beat = 60.0 * rate / score.tempo;
  const std::size_t length = std::lround(score.beats * frames_per_beat);
  const long total = static_cast<long>(length) + std::lround(RING_SECONDS * rate);
  const std::vector<std::vector<int>> parts = Parts(score);
  SpooledStereo out;
  Mixdown mix(parts.size(), out);
  ReadySynthesisers();
  std::atomic<bool> played = true;
  const auto play = [&](std::size_t part) {
    if (PlayPart(score, parts[part], soundfont, rate, total, mix, part, stop)) return;
    played = false;
    mix.Fail();
  };
  {
    std::vector<std::jthread> others;
    for (std::size_t part = 1; part < parts.size(); ++part) others.emplace_back(play, part);
    play(0);
  }
  if (!played || !out.Good()) return {};
  if (score.once) {
    // To where the ringing has died away.
    out.Shorten(std::max(2 * length, mix.HeardUntil()) / 2);
    return out.Good() ? std::optional(std::move(out)) : std::nullopt;
  }
  // What rings past the end of a loop is heard again over its start.
  Stereo start, ringing;
  for (std::size_t from = 0; from < length && length + from < out.Frames(); from += SLICE) {
    const std::size_t frames =
        std::min({static_cast<std::size_t>(SLICE), length - from, out.Frames() - length - from});
    start.resize(2 * frames);
    ringing.resize(2 * frames);
    out.Read(from, start.data(), frames);
    out.Read(length + from, ringing.data(), frames);
    for (std::size_t i = 0; i < start.size(); ++i) start[i] += ringing[i];
    out.Write(from, start.data(), frames);
  }
  out.Shorten(length);
  return out.Good() ? std::optional(std::move(out)) : std::nullopt;
}

std::optional<SpooledStereo> SpoolMidiFile(const std::string& file, const std::string& soundfont, int rate,
                                           std::stop_token stop) {
  Instrument instrument(soundfont, rate);
  if (!instrument.synth) return {};
  Player player(new_fluid_player(instrument.synth.get()));
  if (!player || fluid_player_add(player.get(), file.c_str()) != FLUID_OK ||
      fluid_player_play(player.get()) != FLUID_OK)
    return {};
  SpooledStereo out;
  Stereo block;
  const auto play = [&] {
    block.clear();
    instrument.Write(block, BLOCK);
    out.Append(block.data(), BLOCK);
  };
  constexpr long LONGEST = 20 * 60;  // seconds: a broken file must not run on for ever
  while (fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING &&
         out.Frames() < 1UL * LONGEST * rate) {
    if (stop.stop_requested()) return {};
    play();
  }
  if (out.Frames() == 0) return {};
  for (int tail = 0; tail < RING_SECONDS * rate; tail += BLOCK) play();
  return out.Good() ? std::optional(std::move(out)) : std::nullopt;
}

Stereo RenderScore(const Score& score, const std::string& soundfont, int rate, std::stop_token stop) {
  const std::optional<SpooledStereo> sound = SpoolScore(score, soundfont, rate, stop);
  return sound ? sound->Whole() : Stereo{};
}

Stereo RenderMidiFile(const std::string& file, const std::string& soundfont, int rate, std::stop_token stop) {
  const std::optional<SpooledStereo> sound = SpoolMidiFile(file, soundfont, rate, stop);
  return sound ? sound->Whole() : Stereo{};
}

}  // namespace desktop
