#include "frames.h"

#include <array>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "desktop/windowed_engine.h"
#include "engine/format.h"
#include "engine/frame_costs.h"
#include "engine/scene.h"
#include "game/assembly/inspection.h"
#include "game/catalogue/full_catalogue.h"
#include "game/kernel/game.h"
#include "memory.h"
#include "stopwatch.h"

namespace benchmark {
namespace {

using engine::Engine;
using engine::Value;

std::string Place(Engine& engine, const Value& state) {
  std::string place = *state.Get("room").Text();
  for (const Value& zone : state.Get("zones").Items()) place += " " + *zone.Text();
  return engine.scene["int_dialog_video"]->visible ? place + ", video" : place;
}

// The recording was made where every sound is ready at once, and the intro waits for its marks' notes: were
// they later here, the playback would go another way. They are made ready before the game begins.
void ReadyTheIntrosNotes(Engine& engine) {
  constexpr std::array NOTES{"assets/levels/common/audio/aud_logo_qvn",
                             "assets/levels/common/audio/aud_logo_yk",
                             "assets/levels/common/audio/aud_play_with_sound"};
  constexpr auto LONGEST = std::chrono::seconds(60);
  const auto until = std::chrono::steady_clock::now() + LONGEST;
  for (const char* notes : NOTES) {
    while (!engine.sound.Prepare(engine::SoundChannel::SFX, notes) &&
           std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool IsBlack(Engine& engine) {
  const engine::Object black = engine.scene["spr_room_black_screen"];
  return black->visible && black->alpha == 1;
}

// A frame as the playback keeps it until the last stay is measured. The places are kept once each, so that
// the benchmark's own figures add little to the memory it measures.
struct Timed {
  float seconds;
  float game_time;
  std::uint32_t place;
  bool loads_level;
  bool black;
  std::string costs;  // only of a long frame
};

class Places {
 public:
  std::uint32_t Of(const std::string& place) {
    const auto [entry, added] = numbers_.try_emplace(place, names_.size());
    if (added) names_.push_back(&entry->first);
    return entry->second;
  }
  const std::string& Name(std::uint32_t number) const { return *names_[number]; }

 private:
  std::unordered_map<std::string, std::uint32_t> numbers_;
  std::vector<const std::string*> names_;
};

// Looked at after each frame. The heap is counted only when the resident is higher than before in the stay,
// which is seldom: counting it walks the heap.
class Fullest {
 public:
  void Look(desktop::WindowedEngine& windowed, const std::string& place, double time) {
    if (++frames_ >= SETTLING_FRAMES && settled_mb_ < 0 && !windowed.Loop().GetRenderer().Busy())
      settled_mb_ = HeapNow().in_use - PicturesMb(windowed) - SoundsMb(windowed);
    const double resident = ResidentMb();
    if (resident <= fullest_.fullest_mb) return;
    const HeapMb heap = HeapNow();
    std::array<double, 4> by_channel{};
    if (const desktop::Mixer* mixer = windowed.GetMixer()) {
      for (const desktop::Mixer::Holding& holding : mixer->Holdings())
        by_channel[static_cast<int>(holding.channel)] += holding.bytes / 1e6;
    }
    fullest_ = {.fullest_mb = resident,
                .heap_mb = heap.in_use,
                .heap_free_mb = heap.free,
                .pictures_mb = PicturesMb(windowed),
                .rasterising_mb = windowed.Loop().GetRenderer().RasterisingBytes() / 1e6,
                .sounds_mb = SoundsMb(windowed),
                .sounds_by_channel_mb = by_channel,
                .fullest_place = engine::Format("{} at {:.1f} s", place, time)};
  }

  Stay Leave(const std::string& level) {
    Stay stay = std::exchange(fullest_, {});
    stay.settled_mb = std::exchange(settled_mb_, -1);
    frames_ = 0;
    stay.level = level;
    stay.peak_mb = PeakResidentMb();
    stay.resident_mb = ResidentMb();
    RestartPeak();
    return stay;
  }

 private:
  // A second into a stay, the last level's leavings are gone and the new one is loaded.
  static constexpr int SETTLING_FRAMES = 60;

  static double PicturesMb(desktop::WindowedEngine& windowed) {
    return windowed.Loop().GetRenderer().CachedBytes() / 1e6;
  }
  static double SoundsMb(desktop::WindowedEngine& windowed) {
    return windowed.GetMixer() ? windowed.GetMixer()->HeldBytes() / 1e6 : 0;
  }

  Stay fullest_;
  int frames_ = 0;
  double settled_mb_ = -1;
};

}  // namespace

Playback PlayInWindow(RecordingReader& recording, const std::string& data_dir) {
  RestartPeak();
  desktop::WindowedEngine windowed({.data_dir = data_dir}, Recording::SEED);
  Engine& engine = windowed.GetEngine();
  game::Game game(engine, game::FullCatalogue());
  ReadyTheIntrosNotes(engine);
  engine.Start(game);

  Playback playback;
  std::vector<Timed> frames;
  frames.reserve(recording.Ticks());
  Places places;
  std::string level = *game::DescribeState(*game.RunningLevel()).Get("level").Text();
  Fullest fullest;
  engine::FrameCosts costs;
  for (std::vector<drive::Input> inputs; recording.Next(inputs);) {
    costs.Restart();
    const Stopwatch stopwatch;
    SDL_PumpEvents();
    {
      const engine::Costing costing(engine::Cost::INPUT);
      for (const drive::Input& input : inputs) input(engine);
    }
    windowed.Loop().Tick();
    windowed.Loop().DrawFrame();
    const double seconds = stopwatch.Seconds();

    const Value state = game::DescribeState(*game.RunningLevel());
    const std::string now_in = *state.Get("level").Text();
    const bool changes_level = now_in != level;
    const std::string place = Place(engine, state);
    fullest.Look(windowed, place, engine.Time());
    if (changes_level) playback.stays.push_back(fullest.Leave(std::exchange(level, now_in)));
    const bool loads_level = changes_level || frames.empty();  // the first loads the menu
    frames.push_back({static_cast<float>(seconds), static_cast<float>(engine.Time()), places.Of(place),
                      loads_level, IsBlack(engine), seconds > COSTED_FRAME ? costs.Describe() : ""});
    if (windowed.Loop().GetRenderer().Busy())
      std::this_thread::sleep_for(std::chrono::duration<double>(Engine::STEP - stopwatch.Seconds()));
  }
  playback.stays.push_back(fullest.Leave(level));
  playback.frames.reserve(frames.size());
  for (const Timed& frame : frames) {
    playback.frames.push_back({frame.seconds, frame.game_time, places.Name(frame.place), frame.loads_level,
                               frame.black, frame.costs});
  }
  CheckEnd(recording.LastProgress(), engine);
  engine.Close();
  return playback;
}

// A line for each stay, a line for each frame; the place, which has spaces, last; and after a long frame a
// line of its costs.
void WritePlayback(const Playback& playback, const std::string& file) {
  std::ofstream out(file);
  out.precision(17);
  for (const Stay& stay : playback.stays)
    out << "stay " << stay.peak_mb << ' ' << stay.resident_mb << ' ' << stay.fullest_mb << ' ' << stay.heap_mb
        << ' ' << stay.heap_free_mb << ' ' << stay.pictures_mb << ' ' << stay.rasterising_mb << ' '
        << stay.sounds_mb << ' ' << stay.sounds_by_channel_mb[0] << ' ' << stay.sounds_by_channel_mb[1] << ' '
        << stay.sounds_by_channel_mb[2] << ' ' << stay.sounds_by_channel_mb[3] << ' ' << stay.settled_mb
        << ' ' << stay.level << ' ' << stay.fullest_place << '\n';
  for (const Frame& frame : playback.frames) {
    out << "frame " << frame.seconds << ' ' << frame.game_time << ' ' << frame.loads_level << ' '
        << frame.black << ' ' << frame.place << '\n';
    if (!frame.costs.empty()) out << "costs " << frame.costs << '\n';
  }
  if (!out.flush()) throw std::runtime_error("cannot write " + file);
}

Playback ReadPlayback(const std::string& file) {
  std::ifstream in(file);
  Playback playback;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "stay") {
      Stay& stay = playback.stays.emplace_back();
      words >> stay.peak_mb >> stay.resident_mb >> stay.fullest_mb >> stay.heap_mb >> stay.heap_free_mb >>
          stay.pictures_mb >> stay.rasterising_mb >> stay.sounds_mb;
      for (double& mb : stay.sounds_by_channel_mb) words >> mb;
      words >> stay.settled_mb >> stay.level >> std::ws;
      std::getline(words, stay.fullest_place);
    } else if (kind == "frame") {
      Frame& frame = playback.frames.emplace_back();
      words >> frame.seconds >> frame.game_time >> frame.loads_level >> frame.black >> std::ws;
      std::getline(words, frame.place);
    } else if (kind == "costs" && !playback.frames.empty()) {
      std::getline(words >> std::ws, playback.frames.back().costs);
    }
    if (words.fail()) throw std::runtime_error("cannot read " + file);
  }
  if (playback.frames.empty()) throw std::runtime_error("no frames in " + file);
  return playback;
}

}  // namespace benchmark
