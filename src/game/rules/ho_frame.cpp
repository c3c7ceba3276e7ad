/*
 * Keeps the progress of a hidden-object scene in the record of its win step and runs the scene
 * from its task list to its exit. ShowTasks works out from that record what is still to be found,
 * and HoTaskFind adds each find to it and counts down. At zero, LastFindMade records the win and
 * locks the input; DialogHoShow releases the lock and DialogHoHide leaves the scene.
 */
#include "game/rules/ho_frame.h"

#include <algorithm>

#include "game/interface/frame/interface.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/object_names.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/achievements.h"
#include "game/services/handheld.h"
#include "game/services/locks.h"

namespace game {
namespace {

std::string WinStep(const std::string& scene_name) { return "win_" + scene_name; }

// Drops the replay suffix, so a replay's tasks carry the same ids as the first play's: task "key"
// of "magichos" is "tsk_magichos_key" in both. WinStep keeps the suffix, which gives a replay a
// record of its own.
std::string TaskId(const std::string& scene_name, const std::string& task) {
  return Format("tsk_{}_{}", WithoutReplaySuffix(scene_name), task);
}

}  // namespace

void HoFrame::InitHo(const std::string& scene_name) {
  const std::string win = WinStep(scene_name);
  level.handheld.ReportScene(win, SceneStatus::OPEN);
  level.progress.SetEventStart(win);
  // Both entries are replaced by empty ones, so a call in the middle of a scene would lose its
  // finds.
  Value& record = level.progress.EditRecord(win);
  record["unmark"] = Value::Table{};
  record["found"] = Value::List{};
}

void HoFrame::ShowTasks(HoTasks tasks) {
  level.achievements.PassingHoStart();
  const std::string scene_name = GetObjectName(level.room_switcher.GetCurrent());
  const std::string win = WinStep(scene_name);
  // Read before SetEventStart below, which would make the answer true for any list with tasks.
  const bool resumed = level.progress.IsEventStart(win);
  finds_left_ = 0;
  for (HoTask& task : tasks) {
    if (resumed) {
      // The record holds one entry per find, so a task of 3 with 2 entries has 1 left; the floor
      // at zero covers surplus entries.
      const auto found = std::ranges::count(Found(scene_name), task.name, &HoFind::task);
      task.count = std::max(0, task.count - static_cast<int>(found));
      task.marked = task.marked && !IsUnmarkedTask(scene_name, task.name);
    }
    // Renamed only after the lookups above, because the record knows tasks by their bare names.
    task.name = TaskId(scene_name, task.name);
    finds_left_ += task.count;
  }
  if (!tasks.empty()) level.progress.SetEventStart(win);
  level.interface.ShowTasks(tasks);
}

void HoFrame::HideTasks() {
  level.achievements.PassingHoStop();
  level.interface.HideTasks();
}

void HoFrame::ProcessHoStart(const std::string& scene_name, FoundObjects found) {
  for (const HoFind& find : Found(scene_name)) {
    if (found == FoundObjects::DETACH) {
      scene[find.object].Detach();
    } else {
      scene[find.object].Delete();
    }
  }
}

void HoFrame::SetMarkedTask(const std::string& scene_name, const std::string& task) {
  level.progress.EditRecord(WinStep(scene_name))["unmark"][task] = Value::Table{{"done", 0}};
}

void HoFrame::UnmarkTask(const std::string& scene_name, const std::string& task) {
  level.progress.EditRecord(WinStep(scene_name))["unmark"][task]["done"] = 1;
  level.progress.SetEventStart(WinStep(scene_name));
  level.interface.UnmarkTask(TaskId(scene_name, task));
}

bool HoFrame::IsUnmarkedTask(const std::string& scene_name, const std::string& task) const {
  return level.progress.Record(WinStep(scene_name)).Get("unmark").Get(task).Get("done").IsSet();
}

void HoFrame::HoTaskFind(const std::string& object, const std::string& task, bool no_anim) {
  const std::string scene_name = GetObjectName(level.room_switcher.GetCurrent());
  const std::string win = WinStep(scene_name);
  level.progress.SetEventStart(win);
  // Appended rather than keyed by task, as a task with several objects needs an entry for each.
  level.progress.EditRecord(win)["found"].Append(Value::Table{{"task", task}, {"object", object}});
  // Counts what ShowTasks summed up, so that must have run for the shown scene first.
  if (--finds_left_ == 0) LastFindMade();
  level.interface.TickTask(TaskId(scene_name, task), object, no_anim);
  level.achievements.PassingHoCheck();
}

bool HoFrame::HoTaskIsFound(const std::string& scene_name, const std::string& object) const {
  return std::ranges::any_of(Found(scene_name), [&](const HoFind& find) { return find.object == object; });
}

std::vector<HoFind> HoFrame::Found(const std::string& scene_name) const {
  std::vector<HoFind> finds;
  for (const Value& entry : level.progress.Record(WinStep(scene_name)).Get("found").Items()) {
    const auto task = entry.Get("task").Text();
    const auto object = entry.Get("object").Text();
    // An entry without both texts is passed over.
    if (task && object) finds.push_back({*task, *object});
  }
  return finds;
}

void HoFrame::LastFindMade() {
  Room* room = level.level_loader.FindRoom(level.room_switcher.GetCurrent());
  if (!room) return;
  RecordWin(*room);
  // Held until DialogHoShow, so nothing can be clicked in between.
  level.locks.Lock(true);
  room->HoComplete();
}

// From here on, a saved game goes on in the room outside.
void HoFrame::RecordWin(const Room& room) {
  level.progress.SetEventDone(WinStep(room.Word()));
  // Without an exit room, the saved room stays as it was.
  if (const auto exit = room.ExitRoom()) level.progress.ChapterState()["currentroom"] = *exit;
}

void HoFrame::DialogHoShow() {
  level.locks.Lock(false);
  HideTasks();
  Room* room = level.level_loader.FindRoom(level.room_switcher.GetCurrent());
  if (!room) return;
  // When the room plays a video of its own, neither the dialog nor the closing report follows
  // here.
  if (room->PlayHoVideo()) return;
  level.interface.DialogHoShow();
  level.handheld.ReportScene(WinStep(room->Word()), SceneStatus::CLOSE);
  RecordWin(*room);
}

void HoFrame::DialogHoHide() {
  Room* room = level.level_loader.FindRoom(level.room_switcher.GetCurrent());
  if (!room) return;
  // The win step's handler runs while the room is still the current one, before it is left.
  level.event_queue.CallEventHandler(WinStep(room->Word()), room->Name());
  room->LeaveScene();
}

}  // namespace game
