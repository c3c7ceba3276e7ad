// corvessa-benchmark: measures the game against its targets for speed and memory, beside a bare program that
// draws a backdrop and sprites on the same display in the same run. It takes some minutes, and wants a
// machine that is otherwise idle.
#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <ranges>
#include <sstream>
#include <thread>

#include "desktop/audio/mixer.h"
#include "desktop/audio/music_cache.h"
#include "desktop/locations.h"
#include "engine/assets.h"
#include "frames.h"
#include "stopwatch.h"
#include "support/saved_game.h"
#include "support/window/window_player.h"

namespace benchmark {
namespace {

using desktop::TemporaryDir;
using namespace std::chrono_literals;

constexpr int STARTS = 5;
constexpr auto CPU_SPELL = 10s;
// Before a spell of CPU is measured: after the bare loop's first frame, and after the press that enters the
// still room, in whose first second the chapter loads, its pictures are rasterised and the room fades in.
constexpr auto SETTLING = 2s;
// Shown where no window has drawn yet: a colour that neither program draws over a whole patch.
constexpr desktop::Pixel UNDRAWN = 0xffff00ff;
constexpr desktop::PixelRect PATCH{667, 368, 699, 400};  // in the middle of the screen
constexpr auto LONGEST_START = 30s;
constexpr int MEANINGFUL_FRAMES = 30;  // timed ones, of a place, for its mean frame to be shown
constexpr int COSTLIEST_SHOWN = 6;

// The places whose frames are timed for the busiest scene: of each chapter, the rooms, scenes and puzzles
// that draw the most, with their videos. A new chapter adds its own. A room alone takes all its frames; a
// room with a zone, only those with the zone open; a room with "video", only those that show one.
const std::vector<std::string> BUSY_SCENES = {
    "rm_menu",          "rm_grove",
    "rm_chamber",       "rm_summercastle",
    "ho_chesthos",      "ho_magichos",
    "mg_superpuzzle1",  "mg_finalmg",
    "ho_holdroom",      "rm_entryhall zz_fire",
    "ho_acquarium",     "rm_summercastle4 zz_thicket4",
    "rm_palaces video", "rm_palaces",
};
constexpr double LONG_FRAME = 0.033;  // seconds: each frame longer is named
// Players' machines have other work: the game is also played beside a process that keeps this many cores
// busy.
constexpr int BUSY_CORES = 2;

struct Target {
  const char* what;
  const char* unit;
  double limit;
  const char* method;
  bool is_least = false;      // the figure is to be at least the limit
  bool of_bare_loop = false;  // the limit is so many times the bare loop's figure
};

constexpr Target FIRST_FRAME{"start to first frame",
                             "ms",
                             2,
                             "from starting the program until its window shows a frame, black or not; the "
                             "median of 5",
                             false,
                             true};
constexpr Target LOADING{"menu to a loaded chapter", "ms", 300,
                         "the frame that loads the chapter and draws its room; the slower of a new game and "
                         "a nearly finished one"};
constexpr Target BUSIEST{
    "frame of the busiest scene",
    "ms",
    1,
    "the mean frame in the costliest of a fixed set of scenes, at 1366 x 768: input, tick, "
    "drawing and display, of the frames that play one tick; the bare loop draws everything every frame",
    false,
    true};
constexpr Target LONGEST{"longest frame", "ms", 33,
                         "of the whole game, first visits included, but for those that load a level or are "
                         "black between two rooms"};
constexpr Target LOGIC{"headless logic", "x", 1000,
                       "the game time over the time to play it back with no display, saves included", true};
constexpr Target MEMORY{"peak memory", "MB", 100,
                        "resident, of a process that plays the whole game in its window and holds nothing "
                        "else but the recording"};
constexpr Target MEMORY_WITH_HELPERS{
    "peak memory with helpers", "MB", 100,
    "resident, of the same process and the helpers that it has started (the program that draws its largest "
    "pictures), added up at each frame's end: the game's resident then and each live helper's own peak so "
    "far; at no less than the game's peak alone"};
constexpr Target STILL{
    "CPU in a still room", "%", 15,
    "of one core, by the program's threads over 10 s in the snowy grove, from 2 s after the press that "
    "enters it"};
constexpr Target MINIMISED{"CPU when minimised", "%", 1, "the same, with the window unmapped"};

// What the bare loop measured. Those that were not asked for stay absent.
struct Bare {
  std::optional<double> start_ms, frame_ms, peak_mb, cpu;
};

void Report(const Target& target, double figure, std::optional<double> bare, const std::string& note = {}) {
  const double limit = target.of_bare_loop ? target.limit * bare.value_or(0) : target.limit;
  const bool met = target.is_least ? figure >= limit : figure <= limit;
  const std::string beside =
      bare ? fmt::format("{:>8.1f} {:<2} {:>6.2f} x", *bare, target.unit, figure / *bare)
           : std::string(21, ' ');
  const std::string wanted =
      target.of_bare_loop
          ? fmt::format("{} {:.0f} x the bare loop's", "under", target.limit)
          : fmt::format("{} {} {}", target.is_least ? "over" : "under", target.limit, target.unit);
  fmt::print("{:<28} {:>8.1f} {:<2} {}   {:<30} {}\n", target.what, figure, target.unit, beside, wanted,
             met ? "met" : "MISSED");
  if (!note.empty()) fmt::print("    {}\n", note);
  fmt::print("    {}\n", target.method);
  std::fflush(stdout);
}

void PrintHeading() {
  fmt::print("{:<28} {:>11}  {:>11} {:>8}   {}\n", "", "Corvessa", "bare loop", "ratio", "target");
}

std::string Where(const Frame& frame) { return fmt::format("{} at {:.1f} s", frame.place, frame.game_time); }

std::string ThisProgram() { return std::filesystem::read_symlink("/proc/self/exe"); }

play::Names BareLoopCommand(std::chrono::seconds length, const std::string& tally) {
  const std::string program = std::filesystem::path(ThisProgram()).replace_filename("corvessa-bare-loop");
  return {program, std::to_string(length.count()), tally};
}

bool ShowsUndrawn(play::VirtualDesktop& desktop) {
  const desktop::Bitmap patch = desktop.Screen(PATCH);
  return std::ranges::all_of(std::views::iota(0, patch.Height()), [&](int y) {
    return std::count(patch.Row(y), patch.Row(y) + patch.Width(), UNDRAWN) == patch.Width();
  });
}

// A program's window shows the desktop behind it until it presents its first frame.
template <typename Condition>
void AwaitScreen(
    const Condition& condition, const std::function<void()>& meanwhile = [] {}) {
  const Stopwatch stopwatch;
  while (!condition()) {
    meanwhile();
    if (stopwatch.Seconds() > std::chrono::duration<double>(LONGEST_START).count())
      throw std::runtime_error("the screen does not change");
    std::this_thread::sleep_for(200us);
  }
}

// Until a window presents a frame.
void ShowUndrawn(play::VirtualDesktop& desktop) {
  desktop.PaintBackground(UNDRAWN);
  AwaitScreen([&] { return ShowsUndrawn(desktop); });
}

double StartTime(play::VirtualDesktop& desktop, const play::Names& command) {
  ShowUndrawn(desktop);
  const Stopwatch stopwatch;
  play::ChildProcess program(command);
  AwaitScreen([&] { return !ShowsUndrawn(desktop); },
              [&] {
                if (!program.Running()) throw std::runtime_error(command.front() + " does not start");
              });
  return 1000 * stopwatch.Seconds();
}

double Median(std::vector<double> figures) {
  std::ranges::sort(figures);
  return figures[figures.size() / 2];
}

void MeasureStart(play::VirtualDesktop& desktop) {
  std::vector<double> game, bare;
  const TemporaryDir scratch;
  // In turns, so that a disturbance falls on both alike.
  for (int i = 0; i < STARTS; ++i) {
    const TemporaryDir data_dir;
    game.push_back(StartTime(desktop, play::GameCommand(data_dir.Path())));
    bare.push_back(StartTime(desktop, BareLoopCommand(LONGEST_START, scratch.Path() + "/tally")));
  }
  Report(FIRST_FRAME, Median(game), Median(bare),
         fmt::format("the game's starts took {:.0f} to {:.0f} ms", std::ranges::min(game),
                     std::ranges::max(game)));
}

double CpuPercent(const play::ChildProcess& program, std::chrono::seconds spell) {
  const double before = program.CpuSeconds();
  const Stopwatch stopwatch;
  std::this_thread::sleep_for(spell);
  return 100 * (program.CpuSeconds() - before) / stopwatch.Seconds();
}

// A run of its own, on the same display as the game's.
Bare MeasureBareLoop(play::VirtualDesktop& desktop) {
  const TemporaryDir scratch;
  const std::string tally = scratch.Path() + "/tally";
  ShowUndrawn(desktop);
  play::ChildProcess program(BareLoopCommand(LONGEST_START + SETTLING + CPU_SPELL, tally));
  AwaitScreen([&] { return !ShowsUndrawn(desktop); });
  std::this_thread::sleep_for(SETTLING);
  Bare bare{.cpu = CpuPercent(program, CPU_SPELL)};
  desktop.CloseWindow();
  if (program.Wait() != 0) throw std::runtime_error("the bare loop failed");
  std::ifstream in(tally);
  double frame_ms = 0, peak_mb = 0;
  if (!(in >> frame_ms >> peak_mb)) throw std::runtime_error("the bare loop left no figures");
  bare.frame_ms = frame_ms;
  bare.peak_mb = peak_mb;
  return bare;
}

// Plays ticks back with no display, each with the inputs that `next` gives it, until it gives none.
void TimeLogic(const std::function<bool(std::vector<drive::Input>&)>& next,
               const engine::Value& last_progress) {
  const Stopwatch stopwatch;
  drive::Driver driver({.seed = Recording::SEED});
  for (std::vector<drive::Input> inputs; next(inputs);) {
    for (const drive::Input& input : inputs) input(driver.GetEngine());
    driver.GetEngine().Tick();
  }
  const double game_time = driver.GetEngine().Time();
  Report(LOGIC, game_time / stopwatch.Seconds(), std::nullopt, fmt::format("{:.0f} s of play", game_time));
  CheckEnd(last_progress, driver.GetEngine());
}

void MeasureLogic(const Recording& recording) {
  std::size_t tick = 0;
  TimeLogic(
      [&](std::vector<drive::Input>& inputs) {
        if (tick == recording.ticks.size()) return false;
        inputs = recording.ticks[tick++];
        return true;
      },
      recording.last_progress);
}

// For a profiler: the recording of the whole game, kept in a file, so that its playback can be run alone.
int RunRecording(const std::string& file) {
  const TemporaryDir late_save;
  std::string late_progress;
  WriteRecording(RecordGame(late_save.Path(), late_progress), file);
  return 0;
}

// The same playback as MeasureLogic's, of a kept recording, read a tick at a time.
int RunLogic(const std::string& file) {
  RecordingReader reader(file);
  TimeLogic([&](std::vector<drive::Input>& inputs) { return reader.Next(inputs); }, reader.LastProgress());
  return 0;
}

// In a process of its own, so that neither the recording's player nor any earlier playback counts. The
// game's first start on a machine renders its music, which takes minutes; the playback is of a later one.
Playback PlayInOwnProcess(const Recording& recording, const std::string& data_dir) {
  const std::string root = desktop::GameRoot();
  desktop::Mixer::RenderAllMusic(engine::Assets(root, desktop::IconFile(root)), desktop::MusicCacheDir());
  const TemporaryDir scratch;
  const std::string recording_file = scratch.Path() + "/recording",
                    playback_file = scratch.Path() + "/playback";
  WriteRecording(recording, recording_file);
  play::ChildProcess player({ThisProgram(), "play-back", recording_file, data_dir, playback_file});
  if (player.Wait() != 0) {
    std::ifstream log(playback_file + ".log");
    std::string last, line;
    while (std::getline(log, line)) last = line;
    throw std::runtime_error("the playback failed: " + last);
  }
  return ReadPlayback(playback_file);
}

// The heap's own mappings and the large blocks hold what is in use in it, and of its free room what is
// resident.
std::string ResidentByMapping(const ResidentParts& parts, double heap_in_use_mb) {
  std::string text;
  for (std::size_t part = 0; part < ResidentParts::COUNT; ++part)
    text += fmt::format("{}{} {:.1f}", text.empty() ? "" : ", ", ResidentParts::NAMES[part], parts.mb[part]);
  const double free_mb = parts.mb[ResidentParts::HEAP] + parts.mb[ResidentParts::BLOCKS] - heap_in_use_mb;
  return text + fmt::format("; of the heap and the large blocks, free {:.1f}", std::max(free_mb, 0.0));
}

void ReportMemory(const std::vector<Stay>& stays, const Bare& bare) {
  std::map<std::string, const Stay*> peaks, peaks_with_helpers;  // each level's highest stay
  std::string chapters, settled;
  for (const Stay& stay : stays) {
    const Stay*& peak = peaks[stay.level];
    if (!peak || stay.peak_mb > peak->peak_mb) peak = &stay;
    const Stay*& with_helpers = peaks_with_helpers[stay.level];
    if (!with_helpers || stay.with_children_mb > with_helpers->with_children_mb) with_helpers = &stay;
    if (stay.settled_mb >= 0)
      settled += fmt::format("{}{} {:.0f}", settled.empty() ? "" : ", ", stay.level, stay.settled_mb);
    if (stay.level != "menu")
      chapters +=
          fmt::format("{}{} ended at {:.0f} MB", chapters.empty() ? "" : ", ", stay.level, stay.resident_mb);
  }
  std::string each, fullest;
  for (const auto& [level, stay] : peaks) {
    each += fmt::format("{}{} {:.0f}", each.empty() ? "" : ", ", level, stay->peak_mb);
    fullest += fmt::format(
        "\n    {} (peak {:.1f} MB in {}; fullest frame {}): {:.0f} MB; in use in the heap {:.0f}, of it "
        "pictures {:.0f} ({:.1f} of them neither "
        "drawn nor made ready in that frame), pictures being rasterised {:.0f} and sounds {:.1f} (effects "
        "{:.1f}, ambience {:.1f}, music {:.1f}, voices {:.1f}); free in the heap {:.0f}; the rest {:.0f}\n"
        "      resident by mapping: {}",
        level, stay->peak_mb, stay->peak_place, stay->fullest_place, stay->fullest_mb, stay->heap_mb,
        stay->pictures_mb, stay->pictures_idle_mb, stay->rasterising_mb, stay->sounds_mb,
        stay->sounds_by_channel_mb[0], stay->sounds_by_channel_mb[1], stay->sounds_by_channel_mb[2],
        stay->sounds_by_channel_mb[3], stay->heap_free_mb, stay->fullest_mb - stay->heap_mb,
        ResidentByMapping(stay->resident_parts, stay->heap_mb));
  }
  Report(MEMORY, std::ranges::max(peaks | std::views::values | std::views::transform(&Stay::peak_mb)),
         bare.peak_mb,
         fmt::format("peaks: {} MB; {}\n    at the end of the frame that had the most resident, in each "
                     "level's highest stay (the rest: libraries, fonts, the window's pixels, stacks, and "
                     "what of the free room is resident):{}\n    the heap but for pictures and sounds, a "
                     "second into each stay, in turn, once no picture was under way: {} MB",
                     each, chapters, fullest, settled.empty() ? "none" : settled));
  std::string each_with_helpers;
  for (const auto& [level, stay] : peaks_with_helpers)
    each_with_helpers +=
        fmt::format("{}{} {:.1f} (helpers {:.1f}, in {}; the helpers' own anonymous memory at most {:.1f})",
                    each_with_helpers.empty() ? "" : "; ", level, stay->with_children_mb, stay->children_mb,
                    stay->with_children_place, stay->children_own_mb);
  Report(MEMORY_WITH_HELPERS,
         std::ranges::max(peaks_with_helpers | std::views::values |
                          std::views::transform(&Stay::with_children_mb)),
         bare.peak_mb, fmt::format("peaks: {} MB", each_with_helpers));
}

void ReportLoading(const std::vector<Frame>& new_game, const std::vector<Frame>& continued) {
  // The first frame of all starts the menu.
  const auto loading = [](const auto& frames) -> const Frame& {
    return *std::ranges::find(frames | std::views::drop(1), true, &Frame::loads_level);
  };
  const auto load = [&](const auto& frames) { return 1000 * loading(frames).seconds; };
  Report(LOADING, std::max(load(new_game), load(continued)), std::nullopt,
         fmt::format("new {:.0f} ms ({}), continued {:.0f} ms ({})", load(new_game), loading(new_game).costs,
                     load(continued), loading(continued).costs));
}

// Whether a frame's place, "room zone zone, video", belongs to a scene of BUSY_SCENES.
bool InScene(const std::string& place, const std::string& scene) {
  const std::size_t room_end = scene.find(' ');
  const std::string_view room = std::string_view(scene).substr(0, room_end);
  if (!place.starts_with(room) ||
      (place.size() > room.size() && place[room.size()] != ' ' && place[room.size()] != ','))
    return false;
  if (room_end == std::string::npos) return true;
  const std::string part = scene.substr(room_end + 1);
  if (part == "video") return place.ends_with(", video");
  std::istringstream words(place.substr(room.size()));
  for (std::string word; words >> word;) {
    if (word == part || word == part + ",") return true;
  }
  return false;
}

void ReportFrames(std::vector<Frame> frames, const Bare& bare) {
  std::erase_if(frames, [](const Frame& frame) { return frame.black || frame.loads_level; });
  // Those that play several ticks are not timed, but for the longest.
  std::vector<Frame> timed;
  std::ranges::copy_if(frames, std::back_inserter(timed),
                       [](const Frame& frame) { return frame.ticks == 1; });
  std::map<std::string, std::pair<double, int>> scenes;  // all their frames' time, and how many
  for (const Frame& frame : timed) {
    for (const std::string& scene : BUSY_SCENES) {
      if (!InScene(frame.place, scene)) continue;
      scenes[scene].first += frame.seconds;
      ++scenes[scene].second;
    }
  }
  const auto mean_ms = [](const auto& scene) { return 1000 * scene.second.first / scene.second.second; };
  std::string each;
  for (const auto& scene : scenes)
    each += fmt::format("{}{} {:.1f}", each.empty() ? "" : ", ", scene.first, mean_ms(scene));
  for (const std::string& scene : BUSY_SCENES) {
    if (!scenes.contains(scene)) each += fmt::format(", {} not seen", scene);
  }
  std::map<std::string, std::pair<double, int>> places;
  for (const Frame& frame : timed) {
    places[frame.place].first += frame.seconds;
    ++places[frame.place].second;
  }
  std::erase_if(places, [](const auto& place) { return place.second.second < MEANINGFUL_FRAMES; });
  std::vector<std::pair<std::string, std::pair<double, int>>> costliest(places.begin(), places.end());
  std::ranges::sort(costliest, std::ranges::greater(), mean_ms);
  std::string costly;
  for (const auto& place : costliest | std::views::take(COSTLIEST_SHOWN))
    costly += fmt::format("{}{} {:.1f}", costly.empty() ? "" : ", ", place.first, mean_ms(place));
  const double all_ms = 1000 *
                        std::accumulate(timed.begin(), timed.end(), 0.0,
                                        [](double sum, const Frame& frame) { return sum + frame.seconds; }) /
                        timed.size();
  Report(BUSIEST, scenes.empty() ? 0 : std::ranges::max(scenes | std::views::transform(mean_ms)),
         bare.frame_ms,
         fmt::format("means: {} ms; the whole game's is {:.1f} ms; the costliest places: {} ms", each, all_ms,
                     costly));

  const Frame longest = std::ranges::max(frames, {}, &Frame::seconds);
  const auto late = std::ranges::count_if(
      frames, [](const Frame& frame) { return frame.seconds > frame.ticks * engine::Engine::STEP; });
  std::string long_ones;
  for (const Frame& frame : frames) {
    if (frame.seconds > LONG_FRAME)
      long_ones +=
          fmt::format("{}{:.1f} ms in {}", long_ones.empty() ? "" : "; ", 1000 * frame.seconds, Where(frame));
  }
  std::string costed;
  for (const Frame& frame : frames) {
    if (frame.seconds > COSTED_FRAME && !frame.costs.empty())
      costed += fmt::format("\n      {:.1f} ms in {}: {}", 1000 * frame.seconds, Where(frame), frame.costs);
  }
  // Of the timed frames, which are paced as in play: between them the playback runs ahead of the pictures.
  std::map<std::string, int> missing;  // by place, the frames that showed a picture not yet drawn
  for (const Frame& frame : timed) {
    if (frame.missed > 0) ++missing[frame.place];
  }
  std::vector<std::pair<std::string, int>> most_missing(missing.begin(), missing.end());
  std::ranges::sort(most_missing, std::ranges::greater(), &std::pair<std::string, int>::second);
  std::string missing_places;
  for (const auto& [place, count] : most_missing | std::views::take(COSTLIEST_SHOWN))
    missing_places += fmt::format("{}{} {}", missing_places.empty() ? "" : ", ", place, count);
  Report(LONGEST, 1000 * longest.seconds, std::nullopt,
         fmt::format("{}; {} of {} frames outlast their ticks; over {:.0f} ms: {}; what those over {:.0f} ms "
                     "did:{}\n    "
                     "timed frames that showed a picture before any size of it was ready: {} of {} ({})",
                     Where(longest), late, frames.size(), 1000 * LONG_FRAME,
                     long_ones.empty() ? "none" : long_ones, 1000 * COSTED_FRAME,
                     costed.empty() ? " none" : costed,
                     std::ranges::count_if(timed, [](const Frame& frame) { return frame.missed > 0; }),
                     timed.size(), missing_places.empty() ? "none" : missing_places));
}

// Until it is ended. It takes no memory to speak of, and leaves the game's cores to the scheduler.
int RunBusyProcess(int threads) {
  std::vector<std::jthread> spinning;
  for (int i = 0; i < threads; ++i) {
    spinning.emplace_back([] {
      volatile std::uint64_t turns = 0;
      while (true) turns = turns + 1;
    });
  }
  for (std::jthread& thread : spinning) thread.join();  // which they never end
  return 0;
}

// What the player does, recorded once for every playback.
struct Recordings {
  TemporaryDir late_save;
  std::string late_progress;
  Recording game = RecordGame(late_save.Path(), late_progress);
  Recording continuing = RecordContinuing(late_save.Path(), late_progress);
};

// The playback's figures; beside a busy process, the headless logic is left out.
void MeasureGame(const Recordings& recordings, const Bare& bare, bool beside_busy) {
  const TemporaryDir data_dir, late_save;
  std::filesystem::copy(recordings.late_save.Path(), late_save.Path(),
                        std::filesystem::copy_options::recursive);
  const Recording& game = recordings.game;
  std::optional<play::ChildProcess> busy;
  if (beside_busy) {
    busy.emplace(play::Names{ThisProgram(), "busy", std::to_string(BUSY_CORES)});
    fmt::print("Beside a process that keeps {} cores busy:\n", BUSY_CORES);
  } else {
    MeasureLogic(game);
  }
  const Playback playback = PlayInOwnProcess(game, data_dir.Path());
  ReportMemory(playback.stays, bare);
  ReportFrames(playback.frames, bare);
  ReportLoading(playback.frames, PlayInOwnProcess(recordings.continuing, late_save.Path()).frames);
}

void MeasureRest(play::VirtualDesktop& desktop, const Bare& bare) {
  const TemporaryDir data_dir;
  drive::DriverOptions saved = play::SavedAfter(play::CHAPTER_1, {"clk_map"}, "rm_grove");
  saved.data_dir = data_dir.Path();
  drive::Driver(saved).Quit();

  play::WindowPlayer player(desktop, data_dir.Path());
  player.Click("menu_but_play");
  player.Click("btn_dialog_playchoice_std_button_play");
  const auto server_cpu = [&](double before) {
    return fmt::format("the X server takes {:.1f} % more", before);
  };
  // Second by second from the press, to show how long its arrival takes.
  std::string arriving;
  for (auto second = 0s; second < SETTLING; ++second)
    arriving += fmt::format("{}{:.1f}", arriving.empty() ? "" : ", ", CpuPercent(player.Game(), 1s));
  const double server_before = desktop.Server().CpuSeconds();
  const Stopwatch stopwatch;
  const double still = CpuPercent(player.Game(), CPU_SPELL);
  Report(STILL, still, bare.cpu,
         fmt::format("{}; in the seconds from the press before the spell: {} %",
                     server_cpu(100 * (desktop.Server().CpuSeconds() - server_before) / stopwatch.Seconds()),
                     arriving));
  desktop.MinimiseWindow();
  Report(MINIMISED, CpuPercent(player.Game(), CPU_SPELL), std::nullopt);
}

// The process that PlayInOwnProcess starts.
int RunPlaybackProcess(const std::string& recording, const std::string& data_dir, const std::string& out) {
  // The game's log would come between the figures.
  if (!std::freopen((out + ".log").c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout)) return 1;
  RecordingReader reader(recording);
  PlayInWindow(reader, data_dir, out);
  return 0;
}

}  // namespace
}  // namespace benchmark

int main(int argc, char** argv) try {
  const std::vector<std::string> words(argv + 1, argv + argc);
  // The music that it renders before it plays is rendered as a first start renders it, so that the
  // process that plays holds no more libraries than the game's.
  desktop::RenderMusicApart(
      std::filesystem::path(benchmark::ThisProgram()).replace_filename("corvessa-music"));
  if (words.size() == 4 && words[0] == "play-back")
    return benchmark::RunPlaybackProcess(words[1], words[2], words[3]);
  if (words.size() == 2 && words[0] == "record") return benchmark::RunRecording(words[1]);
  if (words.size() == 2 && words[0] == "logic") return benchmark::RunLogic(words[1]);
  if (words.size() == 2 && words[0] == "busy") return benchmark::RunBusyProcess(std::stoi(words[1]));

  const auto wanted = [&](std::string_view part) {
    return words.empty() || std::ranges::count(words, part) > 0;
  };
  if (!wanted("start") && !wanted("game") && !wanted("rest") && !wanted("loaded")) {
    fmt::print(
        "Usage: corvessa-benchmark [start] [game] [rest] [loaded]\nWith no part named, all are measured; "
        "loaded is the game's part again, beside a process that keeps two cores busy.\n"
        "For profiling: corvessa-benchmark record <file>, then corvessa-benchmark logic <file> (headless) "
        "or\n"
        "corvessa-benchmark play-back <file> <empty data folder> <figures file> (in a window).\n");
    return 2;
  }
  const benchmark::Stopwatch whole;
  play::VirtualDesktop desktop;
  benchmark::PrintHeading();
  // What each part took, by the clock on the wall, so that the benchmark's own length is seen.
  std::string lengths;
  const auto timed = [&](const char* part, const auto& measure) {
    const benchmark::Stopwatch stopwatch;
    measure();
    lengths += fmt::format("{}{} {:.0f} s", lengths.empty() ? "" : ", ", part, stopwatch.Seconds());
  };
  if (wanted("start")) timed("start", [&] { benchmark::MeasureStart(desktop); });
  benchmark::Bare bare;
  if (wanted("game") || wanted("rest") || wanted("loaded"))
    timed("bare loop", [&] { bare = benchmark::MeasureBareLoop(desktop); });
  std::optional<benchmark::Recordings> recordings;
  if (wanted("game") || wanted("loaded")) timed("recording", [&] { recordings.emplace(); });
  if (wanted("game")) timed("game", [&] { benchmark::MeasureGame(*recordings, bare, false); });
  if (wanted("rest")) timed("rest", [&] { benchmark::MeasureRest(desktop, bare); });
  if (wanted("loaded")) timed("loaded", [&] { benchmark::MeasureGame(*recordings, bare, true); });
  fmt::print("The benchmark took {:.0f} s: {}.\n", whole.Seconds(), lengths);
  fmt::print(
      "To time by hand: a clean build with CCACHE_DISABLE=1 (target 5 minutes), and a rebuild after editing "
      "a room (15 s).\n");
} catch (const std::exception& error) {
  fmt::print(stderr, "corvessa-benchmark: {}\n", error.what());
  return 1;
}
