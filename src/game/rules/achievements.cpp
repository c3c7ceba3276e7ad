/*
 * Turns wins, finds and collected things into counters and times, and gives an achievement once
 * its rule is met. A scene or mini-game starts its stopwatch, stops it when it is left, and
 * reports its win, which reads the time and then deletes the stopwatch. Giving marks the
 * achievement done at once and queues its banner for a timer to show. Counters, done marks and
 * kept times lie in stored records, while the queue and the find counts live only in this object.
 */
#include "game/rules/achievements.h"

#include <algorithm>

#include "game/interface/frame/interface.h"
#include "game/kernel/object_names.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/achievement_list.h"
#include "game/rules/mini_game_frame.h"
#include "game/services/effects.h"
#include "game/services/handheld.h"

namespace game {
namespace {

constexpr char GIVE_TIMER[] = "tmr_int_achievement_give";
constexpr double GIVE_INTERVAL = 0.5;

// A time of exactly 60 seconds is too slow for ho_one_min, which asks for less, but still counts
// for a mini-game's quick win.
constexpr double QUICK_WIN_TIME = 60;
constexpr double STREAK_TIME = 180;
constexpr double SLOW_WIN_TIME = 600;
constexpr int REPLAY_COUNT = 28;

// Anything stored beyond these is damage.
constexpr int MAX_COUNT = 1'000'000;
constexpr double MAX_TIME = 1e9;

// So many finds within as many seconds.
struct QuickFinds {
  int finds;
  std::string_view achievement;
};
constexpr QuickFinds QUICK_FINDS[] = {{3, "ho_three_obj_three"}, {5, "ho_five_obj_five"}};

}  // namespace

// Starts over: done marks, counters and waiting banners all go. "hard_mode" is set up twice, as an
// achievement's done mark and as a list among the counters, and the two are separate entries.
void Achievements::AchievementsInit() {
  queue_.clear();
  find_counts_.clear();
  Stored() = Value::Table{};
  for (const Achievement& achievement : AchievementList()) {
    Stored()[achievement.name]["done"] = 0;
    if (!achievement.counter.empty()) Counters()[achievement.counter] = 0;
  }
  Counters()["hard_mode"] = Value::List{};
  Counters()["secret"] = 0;
  Counters()["secret_without_hint"] = Value::Table{};
  Counters()["secret_without_skip"] = Value::Table{};
}

bool Achievements::IsDone(std::string_view name) const { return Stored().Get(name).Get("done").IsSet(); }

Value& Achievements::Stored() const { return level.profile.Table()["achievements"]; }

Value& Achievements::Counters() const { return Stored()["count"]; }

int Achievements::GetCount(std::string_view counter) const {
  return Counters().Get(counter).Int(0, MAX_COUNT).value_or(0);
}

// Where the bounded read yields no number, counting begins again from 0 and the result is 1.
int Achievements::Raise(std::string_view counter) {
  const int count = Counters().Get(counter).Int(0, MAX_COUNT).value_or(0) + 1;
  Counters()[counter] = count;
  return count;
}

// The threshold is compared for equality, so one rise of a counter gives at most the row that
// stands on that number. While the SCR progress is current the counter still rises, but gives
// nothing.
void Achievements::Count(std::string_view counter) {
  const int count = Raise(counter);
  if (level.progress.Current() == ProgressType::SCR) return;
  for (const Achievement& achievement : AchievementList()) {
    if (achievement.counter == counter && achievement.threshold == count) GiveAchiev(achievement.name);
  }
}

// The done mark makes a second call harmless. That matters for "ho_3", which falls back to 0 and
// can reach the same threshold again.
void Achievements::GiveAchiev(std::string_view name) {
  if (!level.engine.facts.collectors_edition || IsDone(name)) return;
  // Only the banner waits: a threshold is met once, and the level may end before its turn.
  Stored()[name]["done"] = 1;
  queue_.emplace_back(name);
  if (!scene[GIVE_TIMER]->playing) CheckAnimAchiev();
}

// Shows one banner a tick. The timer is started again before the queue is looked at, so it ticks
// on while the queue is empty and finds later banners by itself. With the timer idle, two
// achievements given together show the first at once and the second half a second later.
void Achievements::CheckAnimAchiev() {
  if (!scene[GIVE_TIMER].Exists()) scene.Create(Kind::TIMER, GIVE_TIMER, CMN_TIMERS);
  scene[GIVE_TIMER].StartTimer(GIVE_INTERVAL, [this] { CheckAnimAchiev(); });
  if (queue_.empty()) return;
  if (const Achievement* achievement = FindAchievement(queue_.front()))
    level.interface.AnnounceAchievement(achievement->Icon(), achievement->NameText());
  queue_.pop_front();
}

std::string Achievements::ShownWord() const { return GetObjectName(level.room_switcher.GetCurrent()); }

bool Achievements::Marked(const std::string& word, std::string_view mark) const {
  return level.progress.Record("win_" + word).Get(mark).IsSet();
}

Object Achievements::Stopwatch(const std::string& word) const { return scene["tmr_achiev_" + word]; }

// Finds are numbered from 0: the first find in a scene with the word "attic" has the stopwatch
// "tmr_achiev_attic_0".
Object Achievements::FindStopwatch(const std::string& word, int find) const {
  return Stopwatch(Format("{}_{}", word, find));
}

// The stopwatches count the time that a scene or a puzzle is on the screen, a close-up opened in it included:
// they hang where no room's rest stops them, and run only between the start and the stop of their scene.
void Achievements::StartStopwatch(const std::string& word) {
  const Object stopwatch = Stopwatch(word);
  // A stopwatch that is still there was only paused, so it goes on from its own time, and those of
  // the finds with it.
  if (stopwatch.Exists()) {
    RunStopwatches(word, true);
    return;
  }
  Value& stored = level.progress.EditRecord("win_" + word)["time_passing"];
  const double time = stored.Number(0, MAX_TIME).value_or(0);
  stored = time;
  scene.Create(Kind::TIMER, stopwatch.Name(), CMN_TIMERS).StartStopwatch(time);
  // The finds' times are not kept in the record, so a newly made stopwatch begins with no finds
  // counted.
  find_counts_.erase(word);
}

// The stopwatch is paused and not deleted, so that a return can go on with it. After a win it is
// gone, and a late stop leaves the kept time as it was.
void Achievements::StopStopwatch(const std::string& word) {
  const Object stopwatch = Stopwatch(word);
  if (!stopwatch.Exists()) return;
  level.progress.EditRecord("win_" + word)["time_passing"] = stopwatch->time;
  RunStopwatches(word, false);
}

// The scene's own, and those of its finds.
void Achievements::RunStopwatches(const std::string& word, bool running) const {
  Stopwatch(word).SetPlaying(running);
  const auto finds = find_counts_.find(word);
  // A scene without a find yet has no entry, so the end check must come before the count is read.
  for (int find = 0; finds != find_counts_.end() && find < finds->second; ++find) {
    FindStopwatch(word, find).SetPlaying(running);
  }
}

void Achievements::PassingHoStart() { StartStopwatch(ShownWord()); }

void Achievements::PassingHoStop() { StopStopwatch(ShownWord()); }

// Each find starts a stopwatch of its own, so that the time since an earlier find can be read. At
// the fifth find the rule of three reads number 5 - 3 = 2, started by the third find: finds three,
// four and five must lie within 3 seconds. The rule of five then has exactly its number and reads
// the scene's stopwatch instead.
void Achievements::PassingHoCheck() {
  const std::string word = ShownWord();
  const int finds = ++find_counts_[word];
  scene.Create(Kind::TIMER, FindStopwatch(word, finds - 1).Name(), CMN_TIMERS).StartStopwatch();
  for (const auto& [needed, achievement] : QUICK_FINDS) {
    if (finds < needed) continue;
    // The scene's own stopwatch is already gone at its last find.
    const Object since = finds == needed ? Stopwatch(word) : FindStopwatch(word, finds - needed);
    if (since.Exists() && since->time <= needed) GiveAchiev(achievement);
  }
}

// A hint only costs the "win_ho" count; the rules on time hold with or without it. "ho_3" counts
// quick wins in a row: 59 seconds raises it and also gives ho_one_min, while 200 seconds sets it
// back to 0.
void Achievements::PassingHoWin() {
  const std::string word = ShownWord();
  if (!Marked(word, "hint_clk")) Count("win_ho");
  const double time = Stopwatch(word)->time;
  if (time <= STREAK_TIME) {
    Count("ho_3");
  } else {
    Counters()["ho_3"] = 0;
  }
  if (time > SLOW_WIN_TIME) GiveAchiev("ho_ten_min");
  if (time < QUICK_WIN_TIME) GiveAchiev("ho_one_min");
  Stopwatch(word).Delete();
}

void Achievements::PassingMgStart(const MiniGameName& mg) { StartStopwatch(mg.value_or(ShownWord())); }

void Achievements::PassingMgStop(const MiniGameName& mg) { StopStopwatch(mg.value_or(ShownWord())); }

// The shown room and the open puzzle can have different words, so both are stopped; a word without
// a stopwatch is passed over.
void Achievements::KeepPassingTimes() {
  StopStopwatch(ShownWord());
  if (const auto puzzle = level.mini_game_frame.CurrentMg()) StopStopwatch(*puzzle);
}

void Achievements::PassingMgWin(const MiniGameName& mg) {
  // ZonePuzzle passes its own word, because it has hidden the frame before it reports the win.
  const std::string word = mg.value_or(level.mini_game_frame.CurrentMg().value_or(ShownWord()));
  level.handheld.ReportScene("win_" + word, SceneStatus::WIN);
  if (!Marked(word, "skip_clk")) {
    Count("win_mg");
    if (Stopwatch(word)->time <= QUICK_WIN_TIME) Count("win_mg_one_min");
  }
  // A skipped mini-game counts for nothing, but its stopwatch goes all the same.
  Stopwatch(word).Delete();
}

void Achievements::PassingSuperPuzzleWin(const MiniGameName& mg) {
  const std::string word = mg.value_or(ShownWord());
  if (!Marked(word, "skippuzzle_clk") && !Marked(word, "skip_clk")) GiveAchiev("not_skip_superpuzzle");
}

void Achievements::PassingSecretWin() {
  // A replay's time is the time to its win: what plays after that, until the mystery room, is no part of it.
  StopStopwatch(ShownWord());
  // A hint spoils a scene's clean win, and a skip spoils a mini-game's; the room's prefix tells
  // which mark to look for.
  const bool is_scene = GetObjectPrefix(level.room_switcher.GetCurrent()) == "ho";
  const std::string step = "win_" + ShownWord();
  const Value& record = level.profile.ProgressSet(ProgressType::SCR).Get(step);
  if (record.Get(is_scene ? "hint_clk" : "skip_clk").IsSet()) return;

  // Each step is marked once it has been won clean, so winning the same replay again does not
  // raise the total.
  Value& won_clean = Counters()[is_scene ? "secret_without_hint" : "secret_without_skip"][step];
  if (won_clean.IsSet()) return;
  won_clean = true;
  // Scenes and mini-games share this total. Raise is used and not Count, since win_secret_1 names
  // no counter in the list and is given here by name.
  if (Raise("secret") == REPLAY_COUNT) GiveAchiev("win_secret_1");
}

// Keeps the different modes that the story has been played in. Until the STD chapter is started or
// won, a call only empties the list; after that, a mode is added the first time it is seen.
void Achievements::CountHardMode(GameMode mode) {
  const Chapter story = level.profile.GetChapter(ProgressType::STD);
  Value::List& used = Counters()["hard_mode"].EditItems();
  const Value number = static_cast<int>(mode);
  if (!story.gamestart && !story.gamewin) {
    used.clear();
  } else if (std::ranges::find(used, number) == used.end()) {
    used.push_back(number);
  }
}

void Achievements::PassingHardCoreWin() {
  const Value::List& used = Counters().Get("hard_mode").Items();
  // HARDCORE must be the only mode in the list: one change of mode during the story leaves two
  // entries and rules the achievement out.
  if (used.size() == 1 && used.front().Int() == static_cast<int>(GameMode::HARDCORE)) GiveAchiev("hard_mode");
}

}  // namespace game
