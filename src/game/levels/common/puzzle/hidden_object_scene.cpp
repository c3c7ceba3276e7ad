/*
 * Runs a hidden-object scene on top of `level.ho`, which keeps the finds and the marks under the
 * scene's word. Two handlers of the win step do the rest: one pays the reward, the other, added
 * under the scene's name, rebuilds the look of a scene not yet won. The task panel and the music
 * follow the visit, from `PreOpen` to `Close`.
 */
#include "game/levels/common/puzzle/hidden_object_scene.h"

#include <algorithm>

#include "game/levels/common/achievements.h"
#include "game/levels/common/audio.h"
#include "game/levels/common/ho_frame.h"
#include "game/shared/event_queue.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"

namespace game {

HiddenObjectScene::HiddenObjectScene(Level& level, SceneDef def, Variant variant)
    : PuzzleRoom(level, "ho", std::move(def.puzzle), variant),
      reward_(std::move(def.reward)),
      own_panel_(def.own_panel) {}

void HiddenObjectScene::Init() {
  InitHint();
  level.events.AddSubscriber(WinStep(), [this] { PayOut(); });
  level.events.AddSubscriber(
      WinStep(), [this] { RestoreScene(); }, Name());
  InitPuzzle();
}

void HiddenObjectScene::PayOut() {
  // A replay pays nothing. An empty reward only leaves out the inventory item: `Reward` still
  // runs.
  if (!InStory() || !Won()) return;
  if (!reward_.empty()) level.interface.InventoryItemAdd("inv_" + reward_, Format("spr_{}_win", Word()));
  Reward();
}

void HiddenObjectScene::RestoreScene() {
  if (Won()) return;
  level.ho.ProcessHoStart(Word());
  // Runs again the handlers that `Unmark` ran in play, so that tasks unmarked earlier look so once
  // more. `Restore` comes after them and finds the marks already cleared.
  for (const HoTask& task : Tasks()) {
    if (task.marked && IsUnmarked(task.name)) level.events.CallEventHandler(UnmarkEvent(task.name), Name());
  }
  Restore();
}

void HiddenObjectScene::PreOpen() {
  // The first entry is recorded as a step of its own, so a later opening skips this block and
  // keeps its finds and unmarked tasks. `InitHo` comes before the marks that are set in what it
  // prepares.
  if (const std::string first_entry = "opn_" + Word(); !Done(first_entry)) {
    level.ho.InitHo(Word());
    level.progress.SetEventDone(first_entry);
    for (const HoTask& task : Tasks()) {
      if (task.marked) level.ho.SetMarkedTask(Word(), task.name);
    }
    StartOver();
  }
  level.interface.TaskPanelShow(Tasks());
  if (own_panel_) level.interface.TaskPanelHideTextPanel(Word());
  StartSoundAndMap("aud_ho_mus");
  Enter();
}

void HiddenObjectScene::PreClose() { level.interface.TaskPanelHide(); }

void HiddenObjectScene::Close() {
  // Undoes the hiding in `PreOpen`, under the same condition, so that the text panel is not left
  // hidden after the visit.
  if (own_panel_) level.interface.TaskPanelShowTextPanel(Word());
  level.audio.PlayMusEnv();
}

void HiddenObjectScene::HoComplete() {
  InStory() ? level.achievements.PassingHoWin() : level.achievements.PassingSecretWin();
}

void HiddenObjectScene::BindFind(const std::string& task, Callback after) {
  scene[TaskObject(task)].OnPress([this, task, after = std::move(after)](const std::string& object) {
    Find(task, object);
    // Runs at each press that arrives, even when `Find` has passed over an object found before.
    engine::Run(after);
  });
}

void HiddenObjectScene::Find(const std::string& task, const std::string& object, bool no_anim) {
  // The test goes by object, whereas `IsFound` goes by task: where several objects serve one task,
  // the first find makes `IsFound` true, and the others can still be found.
  if (!level.ho.HoTaskIsFound(Word(), object)) level.ho.HoTaskFind(object, task, no_anim);
}

bool HiddenObjectScene::IsFound(const std::string& task) const {
  return std::ranges::count(level.ho.Found(Word()), task, &HoFind::task) > 0;
}

int HiddenObjectScene::FoundCount() const { return static_cast<int>(level.ho.Found(Word()).size()); }

void HiddenObjectScene::OnUnmark(const std::string& task, Callback clear) {
  level.events.AddSubscriber(UnmarkEvent(task), std::move(clear), Name());
}

void HiddenObjectScene::Unmark(const std::string& task) {
  // Stored before the handlers run, so that one that asks `IsUnmarked` gets the new state.
  level.ho.UnmarkTask(Word(), task);
  level.events.CallEventHandler(UnmarkEvent(task), Name());
}

bool HiddenObjectScene::IsUnmarked(const std::string& task) const {
  return level.ho.IsUnmarkedTask(Word(), task);
}

}  // namespace game
