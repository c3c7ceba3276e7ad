// corvessa-benchmark: measures the game against its targets for speed and memory. It takes some minutes, and
// wants a machine that is otherwise idle.
#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <numeric>
#include <ranges>
#include <thread>

#include "frames.h"
#include "stopwatch.h"
#include "support/saved_game.h"
#include "support/window/window_player.h"

namespace benchmark {
namespace {

using desktop::TemporaryDir;
using namespace std::chrono_literals;

constexpr int FRAMES_A_SECOND = 60;
constexpr int STARTS = 5;
constexpr auto CPU_SPELL = 10s;

struct Target {
  const char* what;
  const char* unit;
  double limit;
  const char* method;
  bool is_least = false;
};

constexpr Target FIRST_FRAME{
    "start to first frame", "ms", 500,
    "from starting corvessa until its X display shows a pixel that is not black; the median of 5"};
constexpr Target LOADING{"menu to a loaded chapter", "ms", 300,
                         "the frame that loads the chapter and draws its room; the slower of a new game and "
                         "a nearly finished one"};
constexpr Target BUSIEST{
    "a frame of the busiest scene", "ms", 8,
    "the mean frame of the chapter's costliest second, at 1366 x 768: input, tick, drawing and display"};
constexpr Target LONGEST{
    "longest frame", "ms", 50,
    "of the whole chapter, but for those that load a level or are black between two rooms"};
constexpr Target LOGIC{
    "headless logic", "x", 500,
    "the chapter's game time over the time to play it back with no display, saves included", true};
constexpr Target MEMORY{"peak memory", "MB", 250,
                        "resident, of this process once it has played the chapter in its window"};
constexpr Target STILL{"CPU in a still room", "%", 25,
                       "of one core, by corvessa's threads over 10 s in the snowy grove"};
constexpr Target MINIMISED{"CPU when minimised", "%", 1, "the same, with the window unmapped"};

void Report(const Target& target, double figure, const std::string& note = {}) {
  const bool met = target.is_least ? figure >= target.limit : figure <= target.limit;
  fmt::print("{:<30} {:>8.1f} {:<2}   target {:>3} {:<2}   {:<6}   {}\n    {}\n", target.what, figure,
             target.unit, target.limit, target.unit, met ? "met" : "MISSED", note, target.method);
  std::fflush(stdout);
}

std::string Where(const Frame& frame) { return fmt::format("{} at {:.1f} s", frame.place, frame.game_time); }

bool IsAllBlack(const desktop::Bitmap& screen) {
  return std::ranges::all_of(std::views::iota(0, screen.Height()), [&](int y) {
    return std::count(screen.Row(y), screen.Row(y) + screen.Width(), desktop::OPAQUE_BLACK) == screen.Width();
  });
}

void MeasureStart(play::VirtualDesktop& desktop) {
  std::vector<double> times;
  while (times.size() < STARTS) {
    const TemporaryDir data_dir;
    const Stopwatch stopwatch;
    play::ChildProcess game(play::GameCommand(data_dir.Path()));
    while (IsAllBlack(desktop.Screen())) {
      if (!game.Running()) throw std::runtime_error("the game does not start");
    }
    times.push_back(stopwatch.Seconds());
  }
  std::ranges::sort(times);
  Report(FIRST_FRAME, 1000 * times[STARTS / 2]);
}

void MeasureLogic(const Recording& recording) {
  const Stopwatch stopwatch;
  drive::Driver driver({.seed = Recording::SEED});
  for (const auto& inputs : recording.ticks) {
    for (const drive::Input& input : inputs) input(driver.GetEngine());
    driver.GetEngine().Tick();
  }
  const double game_time = driver.GetEngine().Time();
  Report(LOGIC, game_time / stopwatch.Seconds(), fmt::format("{:.0f} s of play", game_time));
  CheckEnd(recording, driver.GetEngine());
}

void ReportMemory() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  Report(MEMORY, usage.ru_maxrss * 1024 / 1e6);
}

void ReportLoading(const std::vector<Frame>& new_game, const std::vector<Frame>& continued) {
  // The first frame of all starts the menu.
  const auto load = [](const auto& frames) {
    return 1000 * std::ranges::find(frames | std::views::drop(1), true, &Frame::loads_level)->seconds;
  };
  Report(LOADING, std::max(load(new_game), load(continued)),
         fmt::format("new {:.0f} ms, continued {:.0f} ms", load(new_game), load(continued)));
}

void ReportFrames(std::vector<Frame> frames) {
  std::erase_if(frames, [](const Frame& frame) { return frame.black || frame.loads_level; });
  std::vector<double> elapsed{0};
  for (const Frame& frame : frames) elapsed.push_back(elapsed.back() + frame.seconds);
  const auto second_from = [&](std::size_t first) {
    return elapsed[first + FRAMES_A_SECOND] - elapsed[first];
  };
  const std::size_t busiest =
      std::ranges::max(std::views::iota(std::size_t{0}, frames.size() - FRAMES_A_SECOND), {}, second_from);
  Report(BUSIEST, 1000 * second_from(busiest) / FRAMES_A_SECOND,
         fmt::format("{}; the chapter's mean is {:.1f} ms", Where(frames[busiest]),
                     1000 * elapsed.back() / frames.size()));

  const Frame longest = std::ranges::max(frames, {}, &Frame::seconds);
  const auto late =
      std::ranges::count_if(frames, [](const Frame& frame) { return frame.seconds > engine::Engine::STEP; });
  Report(LONGEST, 1000 * longest.seconds,
         fmt::format("{}; {} of {} frames outlast a tick", Where(longest), late, frames.size()));
}

void MeasureChapter() {
  const TemporaryDir data_dir, late_save;
  const Recording chapter = RecordChapter(late_save.Path());
  MeasureLogic(chapter);
  const std::vector<Frame> frames = PlayInWindow(chapter, data_dir.Path());
  ReportMemory();
  ReportFrames(frames);
  ReportLoading(frames, PlayInWindow(RecordContinuing(late_save.Path()), late_save.Path()));
}

void MeasureCpu(const Target& target, const play::ChildProcess& game, const play::ChildProcess& server) {
  const double game_before = game.CpuSeconds(), server_before = server.CpuSeconds();
  const Stopwatch stopwatch;
  std::this_thread::sleep_for(CPU_SPELL);
  const double to_percent = 100 / stopwatch.Seconds();
  Report(target, (game.CpuSeconds() - game_before) * to_percent,
         fmt::format("the X server takes {:.1f} % more", (server.CpuSeconds() - server_before) * to_percent));
}

void MeasureRest(play::VirtualDesktop& desktop) {
  const TemporaryDir data_dir;
  drive::DriverOptions saved = play::SavedAfter(play::CHAPTER_1, {"clk_map"}, "rm_grove");
  saved.data_dir = data_dir.Path();
  drive::Driver(saved).Quit();

  play::WindowPlayer player(desktop, data_dir.Path());
  player.Click("menu_but_play");
  player.Click("btn_dialog_playchoice_std_button_play");
  MeasureCpu(STILL, player.Game(), desktop.Server());
  desktop.MinimiseWindow();
  MeasureCpu(MINIMISED, player.Game(), desktop.Server());
}

}  // namespace
}  // namespace benchmark

int main(int argc, char** argv) try {
  const auto wanted = [&](std::string_view part) {
    return argc == 1 || std::count(argv + 1, argv + argc, part) > 0;
  };
  if (!wanted("start") && !wanted("chapter") && !wanted("rest")) {
    fmt::print("Usage: corvessa-benchmark [start] [chapter] [rest]\nWith no part named, all are measured.\n");
    return 2;
  }
  play::VirtualDesktop desktop;
  if (wanted("start")) benchmark::MeasureStart(desktop);
  if (wanted("chapter")) benchmark::MeasureChapter();
  if (wanted("rest")) benchmark::MeasureRest(desktop);
  fmt::print(
      "To time by hand: a clean build with CCACHE_DISABLE=1 (target 5 minutes), and a rebuild after editing "
      "a room (15 s).\n");
} catch (const std::exception& error) {
  fmt::print(stderr, "corvessa-benchmark: {}\n", error.what());
  return 1;
}
