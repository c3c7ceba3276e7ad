#include "frames.h"

#include <array>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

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

// Looked at after each frame. The heap is counted only when the resident is higher than before in the stay,
// which is seldom: counting it walks the heap.
class Fullest {
 public:
  void Look(desktop::WindowedEngine& windowed, const std::string& place, double time) {
    if (++frames_ >= SETTLING_FRAMES && settled_mb_ < 0 && !windowed.Loop().GetRenderer().Busy())
      settled_mb_ = HeapNow().in_use - PicturesMb(windowed) - SoundsMb(windowed);
    // The peak may be reached between two frames' ends, by a picture rasterised meanwhile.
    if (const double peak = PeakResidentMb(); peak > peak_mb_) {
      peak_mb_ = peak;
      peak_place_ = engine::Format("{} at {:.1f} s", place, time);
    }
    const double resident = ResidentMb();
    const ChildrenMb children = ChildrenNow();
    children_own_mb_ = std::max(children_own_mb_, children.own);
    if (resident + children.peak > with_children_mb_) {
      with_children_mb_ = resident + children.peak;
      children_mb_ = children.peak;
      with_children_place_ = engine::Format("{} at {:.1f} s", place, time);
    }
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
                .pictures_idle_mb = windowed.Loop().GetRenderer().IdleBytes() / 1e6,
                .rasterising_mb = windowed.Loop().GetRenderer().RasterisingBytes() / 1e6,
                .sounds_mb = SoundsMb(windowed),
                .sounds_by_channel_mb = by_channel,
                .resident_parts = ResidentNow(),
                .fullest_place = engine::Format("{} at {:.1f} s", place, time)};
  }

  Stay Leave(const std::string& level) {
    Stay stay = std::exchange(fullest_, {});
    stay.settled_mb = std::exchange(settled_mb_, -1);
    stay.peak_place = std::exchange(peak_place_, {});
    peak_mb_ = 0;
    frames_ = 0;
    stay.level = level;
    stay.peak_mb = PeakResidentMb();
    stay.resident_mb = ResidentMb();
    stay.with_children_mb = std::exchange(with_children_mb_, 0);
    stay.children_mb = std::exchange(children_mb_, 0);
    stay.children_own_mb = std::exchange(children_own_mb_, 0);
    stay.with_children_place = std::exchange(with_children_place_, {});
    if (stay.peak_mb > stay.with_children_mb) {
      stay.with_children_mb = stay.peak_mb;
      stay.children_mb = 0;
      stay.with_children_place = stay.peak_place;
    }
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
  double peak_mb_ = 0;
  std::string peak_place_;
  int frames_ = 0;
  double settled_mb_ = -1;
  double with_children_mb_ = 0, children_mb_ = 0, children_own_mb_ = 0;
  std::string with_children_place_;
};

// A line for each frame, as it is played, and after a long frame a line of its costs; a line for each stay,
// as it is left; the places, which have spaces, last, apart by a tab. The figures take no memory in the
// process that they measure but the file's buffer.
class PlaybackWriter {
 public:
  explicit PlaybackWriter(const std::string& file) : file_(file), out_(file) { out_.precision(17); }

  void Write(const Frame& frame) {
    out_ << "frame " << frame.seconds << ' ' << frame.game_time << ' ' << frame.ticks << ' '
         << frame.loads_level << ' ' << frame.black << ' ' << frame.missed << ' ' << frame.place << '\n';
    if (!frame.costs.empty()) out_ << "costs " << frame.costs << '\n';
  }

  void Write(const Stay& stay) {
    out_ << "stay " << stay.peak_mb << ' ' << stay.resident_mb << ' ' << stay.fullest_mb << ' '
         << stay.heap_mb << ' ' << stay.heap_free_mb << ' ' << stay.pictures_mb << ' '
         << stay.pictures_idle_mb << ' ' << stay.rasterising_mb << ' ' << stay.sounds_mb << ' '
         << stay.sounds_by_channel_mb[0] << ' ' << stay.sounds_by_channel_mb[1] << ' '
         << stay.sounds_by_channel_mb[2] << ' ' << stay.sounds_by_channel_mb[3] << ' ';
    for (const double mb : stay.resident_parts.mb) out_ << mb << ' ';
    out_ << stay.settled_mb << ' ' << stay.with_children_mb << ' ' << stay.children_mb << ' '
         << stay.children_own_mb << ' ' << stay.level << ' ' << stay.fullest_place << '\t' << stay.peak_place
         << '\t' << stay.with_children_place << '\n';
  }

  void Finish() {
    if (!out_.flush()) throw std::runtime_error("cannot write " + file_);
  }

 private:
  std::string file_;
  std::ofstream out_;
};

}  // namespace

void PlayInWindow(RecordingReader& recording, const std::string& data_dir, const std::string& file,
                  const Pacing& pacing) {
  PlaybackWriter out(file);
  RestartPeak();
  desktop::WindowedEngine windowed({.data_dir = data_dir}, Recording::SEED);
  Engine& engine = windowed.GetEngine();
  game::Game game(engine, game::FullCatalogue());
  ReadyTheIntrosNotes(engine);
  engine.Start(game);

  std::string level = *game::DescribeState(*game.RunningLevel()).Get("level").Text();
  Fullest fullest;
  engine::FrameCosts costs;
  bool first = true;
  const int round = pacing.timed_frames + pacing.ticks_between;
  std::int64_t tick = 0;
  for (std::vector<drive::Input> inputs; recording.Next(inputs);) {
    costs.Restart();
    const Stopwatch stopwatch;
    SDL_PumpEvents();
    const bool timed = tick % round < pacing.timed_frames;
    const int ticks = timed ? 1 : pacing.ticks_a_frame;
    const game::Level* const playing = game.RunningLevel();
    int played = 0;
    // A tick that leaves the screen black, as the loading of a room or a level does, ends the frame: it is
    // left out of the figures as it would be in play, and the frames after it are not.
    do {
      {
        const engine::Costing costing(engine::Cost::INPUT);
        for (const drive::Input& input : inputs) input(engine);
      }
      windowed.Loop().Tick();
      ++tick;
    } while (++played < ticks && tick % round != 0 && !IsBlack(engine) && game.RunningLevel() == playing &&
             recording.Next(inputs));
    windowed.Loop().DrawFrame();
    const double seconds = stopwatch.Seconds();

    const Value state = game::DescribeState(*game.RunningLevel());
    const std::string now_in = *state.Get("level").Text();
    const bool changes_level = now_in != level;
    const std::string place = Place(engine, state);
    fullest.Look(windowed, place, engine.Time());
    if (changes_level) out.Write(fullest.Leave(std::exchange(level, now_in)));
    const bool loads_level = changes_level || std::exchange(first, false);  // the first loads the menu
    out.Write(Frame{.seconds = seconds,
                    .game_time = engine.Time(),
                    .ticks = played,
                    .place = place,
                    .loads_level = loads_level,
                    .black = IsBlack(engine),
                    .costs = seconds > COSTED_FRAME ? costs.Describe() : "",
                    .missed = windowed.Loop().GetRenderer().PicturesMissed()});
    // While the frames are timed, the pictures rasterised in the background get the ticks' time, as in
    // play, but no longer than they take: the next frame finds what is done then, and the timed frames
    // share the cores with them as much as in play. Between those stretches the frames follow at once.
    if (timed && windowed.Loop().GetRenderer().Busy()) {
      const auto ticks_end = std::chrono::steady_clock::now() +
                             std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(played * Engine::STEP - stopwatch.Seconds()));
      windowed.Loop().GetRenderer().AwaitPictures(ticks_end);
    }
  }
  out.Write(fullest.Leave(level));
  CheckEnd(recording.LastProgress(), engine);
  engine.Close();
  out.Finish();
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
          stay.pictures_mb >> stay.pictures_idle_mb >> stay.rasterising_mb >> stay.sounds_mb;
      for (double& mb : stay.sounds_by_channel_mb) words >> mb;
      for (double& mb : stay.resident_parts.mb) words >> mb;
      words >> stay.settled_mb >> stay.with_children_mb >> stay.children_mb >> stay.children_own_mb >>
          stay.level >> std::ws;
      std::getline(words, stay.fullest_place, '\t');
      std::getline(words, stay.peak_place, '\t');
      std::getline(words, stay.with_children_place);
    } else if (kind == "frame") {
      Frame& frame = playback.frames.emplace_back();
      words >> frame.seconds >> frame.game_time >> frame.ticks >> frame.loads_level >> frame.black >>
          frame.missed >> std::ws;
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
