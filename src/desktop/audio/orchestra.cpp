#include "desktop/audio/orchestra.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>

#include "desktop/owned.h"
#include "desktop/workers.h"

namespace desktop {
namespace {

constexpr double RING_SECONDS = 6;  // after the last note, for the reverb and the strings to die away
constexpr int BLOCK = 64;
constexpr double SYNTH_GAIN = 0.5;
constexpr int DRUM_CHANNEL = 9;
constexpr float INAUDIBLE = 3e-4f;  // -70 dBFS

using Settings = Owned<fluid_settings_t, delete_fluid_settings>;
using Synth = Owned<fluid_synth_t, delete_fluid_synth>;
using Player = Owned<fluid_player_t, delete_fluid_player>;

void Quiet(int /*level*/, const char* /*message*/, void* /*data*/) {}

struct Instrument {
  Settings settings;
  Synth synth;

  // A MIDI file may play on any channel without choosing its instrument, and has each channel's first one
  // ready; a score chooses the instrument of each voice, and only those are read in.
  Instrument(const std::string& soundfont, int rate, const ScoreRoom& room = {}, bool every_channel = true)
      : settings(new_fluid_settings()) {
    for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, Quiet, nullptr);
    fluid_settings_setnum(settings.get(), "synth.sample-rate", rate);
    fluid_settings_setnum(settings.get(), "synth.gain", SYNTH_GAIN);
    fluid_settings_setint(settings.get(), "synth.polyphony", 256);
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
    if (synth && fluid_synth_sfload(synth.get(), soundfont.c_str(), every_channel) == FLUID_FAILED)
      synth.reset();
  }

  void Write(Stereo& out, int frames) {
    const std::size_t start = out.size();
    out.resize(start + 2 * frames);
    fluid_synth_write_float(synth.get(), frames, out.data() + start, 0, 2, out.data() + start, 1, 2);
  }
};

int ChannelOf(int voice) { return voice < DRUM_CHANNEL ? voice : voice + 1; }

}  // namespace

std::optional<std::string> FindSoundfont() {
  if (const char* chosen = std::getenv("CORVESSA_SOUNDFONT")) return chosen;
  for (const char* file :
       {"/usr/share/sounds/sf3/MuseScore_General.sf3", "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf2/default-GM.sf2"}) {
    std::error_code error;
    if (std::filesystem::exists(file, error)) return file;
  }
  return {};
}

namespace {

// A piece's voices are played in parts at once, each on its own synthesiser: what takes the time is the
// soundfont's instruments being read in, and each part reads only its own. The synthesiser, its reverb and
// its chorus add what they are given, so the parts together sound as one synthesiser playing them all.
constexpr int MOST_PARTS = 4;
constexpr long SLICE = 16 * BLOCK * BLOCK;  // frames that a part plays before adding them to the whole

Workers& Players() {
  static Workers players(MOST_PARTS - 1);  // and the thread that asks
  return players;
}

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

// The voices given, added into `out`, which holds the whole length; `adding` guards it. False when stopped.
bool PlayPart(const Score& score, const std::vector<int>& voices, const std::string& soundfont, int rate,
              long total, Stereo& out, std::mutex& adding, std::stop_token stop) {
  Instrument instrument(soundfont, rate, score.room, false);
  if (!instrument.synth) return false;
  fluid_synth_t* const synth = instrument.synth.get();
  std::vector<bool> mine(score.voices.size(), false);
  for (const int voice : voices) {
    mine[voice] = true;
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
    const long on = std::lround(note.beat * frames_per_beat);
    events.push_back({on, true, &note});
    events.push_back(
        {std::max(on + 1, std::lround((note.beat + note.beats) * frames_per_beat) - 1), false, &note});
  }
  for (const ScoreControl& control : score.controls) {
    if (mine[control.voice])
      events.push_back({std::lround(control.beat * frames_per_beat), false, nullptr, &control});
  }
  // At one moment, controllers move first, and a note ends before the next one on its key begins.
  const auto order = [](const Event& event) { return event.control ? 0 : event.on ? 2 : 1; };
  std::ranges::stable_sort(events, [&](const Event& a, const Event& b) {
    return a.frame != b.frame ? a.frame < b.frame : order(a) < order(b);
  });

  Stereo slice;
  slice.reserve(2 * SLICE);
  long frame = 0, slice_from = 0;
  const auto add = [&] {
    const std::lock_guard guard(adding);
    for (std::size_t i = 0; i < slice.size(); ++i) out[2 * slice_from + i] += slice[i];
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
      events[next].on ? fluid_synth_noteon(synth, channel, note.pitch, note.velocity)
                      : fluid_synth_noteoff(synth, channel, note.pitch);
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

Stereo RenderScore(const Score& score, const std::string& soundfont, int rate, std::stop_token stop) {
  const double frames_per_beat = 60.0 * rate / score.tempo;
  const long length = std::lround(score.beats * frames_per_beat);
  const long total = length + std::lround(RING_SECONDS * rate);
  const std::vector<std::vector<int>> parts = Parts(score);
  Stereo out(2 * total, 0.0f);
  std::mutex adding;
  std::atomic<bool> played = true;
  Players().ForEach(static_cast<int>(parts.size()), [&](int part) {
    if (!PlayPart(score, parts[part], soundfont, rate, total, out, adding, stop)) played = false;
  });
  if (!played) return {};
  if (score.once) {
    // To where the ringing has died away.
    std::size_t end = out.size();
    while (end > 2 * static_cast<std::size_t>(length) && std::abs(out[end - 1]) < INAUDIBLE) --end;
    out.resize(end & ~std::size_t{1});
    return out;
  }
  // What rings past the end of a loop is heard again over its start.
  for (long i = 2 * length; i < static_cast<long>(out.size()); ++i) out[i - 2 * length] += out[i];
  out.resize(2 * length);
  return out;
}

Stereo RenderMidiFile(const std::string& file, const std::string& soundfont, int rate, std::stop_token stop) {
  Instrument instrument(soundfont, rate);
  if (!instrument.synth) return {};
  Player player(new_fluid_player(instrument.synth.get()));
  if (!player || fluid_player_add(player.get(), file.c_str()) != FLUID_OK ||
      fluid_player_play(player.get()) != FLUID_OK)
    return {};
  Stereo out;
  constexpr long LONGEST = 20 * 60;  // seconds: a broken file must not run on for ever
  while (fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING && out.size() < 2UL * LONGEST * rate) {
    if (stop.stop_requested()) return {};
    instrument.Write(out, BLOCK);
  }
  if (out.empty()) return {};
  for (int tail = 0; tail < RING_SECONDS * rate; tail += BLOCK) instrument.Write(out, BLOCK);
  return out;
}

}  // namespace desktop
