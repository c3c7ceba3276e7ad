// The console's steps forward and back: marks steps done and runs their stages where they are shown, or takes
// them back and starts the level again so that every room rebuilds from what is left.
#include "engine/format.h"
#include "engine/value.h"
#include "game/devtools/cheater.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/kernel.h"
#include "game/kernel/level.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/hints.h"

namespace game {

namespace {

bool IsTutorial(const std::string& name) { return name.starts_with("tutorial_"); }

// Sets and clears its flag however the stages end.
class Executing {
 public:
  explicit Executing(bool& flag) : flag_(flag) { flag_ = true; }
  ~Executing() { flag_ = false; }
  Executing(const Executing&) = delete;
  Executing& operator=(const Executing&) = delete;

 private:
  bool& flag_;
};

}  // namespace

std::vector<std::string> Cheater::GetProgressNames() const {
  std::vector<std::string> names;
  if (!level.progress.Current()) return names;
  for (const GraphRow& row : level.level_loader.Plan().progress_names_room) names.push_back(row.name);
  return names;
}

bool Cheater::IsDone(const std::string& name) const { return level.progress.IsEventDone(name); }

bool Cheater::LevelTablesExist() const { return level.progress.Current().has_value(); }

int Cheater::ProgressFind() const {
  const auto names = GetProgressNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!IsDone(names[i])) return static_cast<int>(i) + 1;
  }
  return static_cast<int>(names.size());
}

void Cheater::RunQueuedHandlers() {
  if (currentroom_.empty()) currentroom_ = level.room_switcher.GetCurrent();
  level.event_queue.CallRoomEventHandlers(currentroom_);
  if (const auto zone = level.zoom_zones.GetCurrentSubRoom()) level.event_queue.CallRoomEventHandlers(*zone);
  const std::string panel = level.interface.GetCurrentInv();
  if (panel.starts_with("deploy_")) level.event_queue.CallRoomEventHandlers(panel.substr(7));
}

void Cheater::ProgressStep() {
  if (!level.progress.Current()) return;
  const Executing executing(executing_);
  const auto names = GetProgressNames();
  const int first = ProgressFind();
  if (first > 0 && !IsDone(names[first - 1])) {
    level.progress.SetEventDone(names[first - 1]);
    level.event_queue.AddSubscribersToQueue(names[first - 1]);
  }
  RunQueuedHandlers();
}

void Cheater::SetRecordUndone(const std::string& name, bool drop_state) {
  Value& record = level.progress.EditRecord(name);
  record["done"] = 0;
  record["start"] = 0;
  if (drop_state) record.Erase("state");
}

void Cheater::ProgressExecute(int first, int last) {
  if (!level.progress.Current()) return;
  const Executing executing(executing_);
  const auto names = GetProgressNames();
  const int count = static_cast<int>(names.size());
  if (first <= last) {
    // Every step of the range is marked before any stage runs, so the stages see the whole range done.
    for (int i = std::max(first, 1); i <= std::min(last, count); ++i) {
      if (IsDone(names[i - 1])) continue;
      level.progress.SetEventDone(names[i - 1]);
      level.event_queue.AddSubscribersToQueue(names[i - 1]);
    }
  } else if (first > last + 1) {
    for (int i = std::min(first, count); i >= std::max(last + 1, 1); --i) {
      if (IsDone(names[i - 1])) SetRecordUndone(names[i - 1], true);
    }
    RestartAfterRollBack();
  }
  RunQueuedHandlers();
}

// The live profile table is carried over the switch, so the level comes back without the steps taken back.
void Cheater::RestartAfterRollBack() {
  switch (*level.progress.Current()) {
    case ProgressType::STD:
      return level.kernel.LevelSwitch(level.profile.GetChapter(ProgressType::STD).chapter);
    case ProgressType::EXT: return level.kernel.LevelSwitch("levelext");
    case ProgressType::SCR: return;  // the replay level counts them from its next load
  }
}

void Cheater::InsertFastExecuterFunc(const std::string& name) {
  insert_fast_executer = false;
  const auto names = GetProgressNames();
  const auto found = std::ranges::find(names, name);
  if (found == names.end()) return;
  const int target = static_cast<int>(found - names.begin()) + 1;
  ProgressExecute(ProgressFind(), target - 1);
}

void Cheater::AddInGameDoneOrder(const std::string& name) { in_game_done_order_.push_back(name); }

// Records only: the rooms keep their look until the level loads again.
void Cheater::OneStepBack() {
  if (!LevelTablesExist()) return;
  const auto take_back = [this](const std::string& name) {
    Value& record = level.progress.EditRecord(name);
    record["done"] = 0;
    record["start"] = 0;
    level.kernel.LogStamped(Format("set progress {} done = 0", name));
  };
  while (!in_game_done_order_.empty()) {
    const std::string name = in_game_done_order_.back();
    if (IsTutorial(name) || !IsDone(name)) {
      in_game_done_order_.pop_back();
      continue;
    }
    return take_back(name);
  }
  const auto names = GetProgressNames();
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (!IsTutorial(*name) && IsDone(*name)) return take_back(*name);
  }
}

void Cheater::SingleExecute() {
  if (!LevelTablesExist()) return;
  const auto names = GetProgressNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (IsTutorial(names[i]) || IsDone(names[i])) continue;
    const int entry = static_cast<int>(i) + 1;
    return ProgressExecute(entry, entry);
  }
}

// Plays the story up to, not including, the first open step that the hints place in the shown room.
void Cheater::RunUpToRoom() {
  if (!LevelTablesExist()) return;
  const auto names = GetProgressNames();
  const std::string shown = level.room_switcher.GetCurrent();
  std::optional<std::size_t> until;
  for (std::size_t i = 0; i + 1 < names.size() && !until; ++i) {
    if (IsTutorial(names[i]) || IsDone(names[i + 1])) continue;
    const auto record = level.hints.Find(names[i + 1]);
    if (record && record->room == shown) until = i;
  }
  if (!until) return;
  for (std::size_t j = 0; j <= *until; ++j) {
    if (IsTutorial(names[j]) || IsDone(names[j])) continue;
    const int entry = static_cast<int>(j) + 1;
    ProgressExecute(entry, entry);
  }
}

}  // namespace game
