#include "game/puzzle/hidden_object_scene.h"
#include "game/rules/item_drops.h"

#include <algorithm>
#include <memory>

#include "engine/pointer.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_taskpanel.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/kernel.h"
#include "game/kernel/progress.h"
#include "game/rules/achievements.h"
#include "game/rules/ho_frame.h"
#include "game/rules/remarks.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"

namespace game {
namespace {

constexpr double CARRIED_DEPTH = 15;
constexpr double LIFTED = 1.15;  // the size of a loose thing in the hand against its size on the ground

}  // namespace

HiddenObjectScene::HiddenObjectScene(Level& level, SceneDef def, Variant variant)
    : PuzzleRoom(level, "ho", std::move(def.puzzle), variant),
      reward_(std::move(def.reward)),
      own_panel_(def.own_panel),
      find_chime_(def.find_chime),
      finds_stay_(def.finds_stay) {}

void HiddenObjectScene::Init() {
  InitHint();
  level.event_queue.AddSubscriber(WinStep(), [this] { PayOut(); });
  level.event_queue.AddSubscriber(
      WinStep(), [this] { RestoreScene(); }, Name());
  InitViews();
}

void HiddenObjectScene::PayOut() {
  if (!InStory() || !Won()) return;
  if (!reward_.empty()) level.interface.InventoryItemAdd("inv_" + reward_, Format("spr_{}_win", Word()));
  Reward();
}

void HiddenObjectScene::RestoreScene() {
  // A first entry forgets all finds, so their objects must still be there.
  if (Won() || !Done(FirstEntryStep())) return;
  ReopenLastFind();
  MendFinds();
  if (!finds_stay_)
    level.ho_frame.ProcessHoStart(Word(),
                                  InStory() ? HoFrame::FoundObjects::DELETE : HoFrame::FoundObjects::DETACH);
  for (const HoTask& task : Tasks()) {
    if (task.marked && IsUnmarked(task.name))
      level.event_queue.CallEventHandler(UnmarkEvent(task.name), Name());
  }
  Restore();
  Save();
}

// Only a find can win, so a record that has everything found and is not won gives its last find back.
void HiddenObjectScene::ReopenLastFind() {
  const auto complete = [finds = level.ho_frame.Found(Word())](const HoTask& task) {
    return std::ranges::count(finds, task.name, &HoFind::task) >= task.count;
  };
  if (std::ranges::all_of(Tasks(), complete)) EditRecord()["found"].EditItems().pop_back();
}

void HiddenObjectScene::PreOpen() {
  if (InStory() && Won() && TakesUpOutro()) return;
  if (!Done(FirstEntryStep())) {
    level.ho_frame.InitHo(Word());
    level.progress.SetEventDone(FirstEntryStep());
    for (const HoTask& task : Tasks()) {
      if (task.marked) level.ho_frame.SetMarkedTask(Word(), task.name);
    }
    StartOver();
  }
  if (!TasksWait()) ShowTasks();
  StartSoundAndMap("aud_ho_mus");
  Enter();
}

void HiddenObjectScene::ShowTasks() {
  level.ho_frame.ShowTasks(Tasks());
  if (own_panel_) level.interface.ShowTaskPicture(Word(), false);
  SetFindChime(find_chime_);
}

void HiddenObjectScene::PreClose() { level.ho_frame.HideTasks(); }

void HiddenObjectScene::Close() {
  // The next scene finds the task panel plain, whatever this one did to it.
  level.interface.ShowTaskPicture(Word(), true);
  level.interface.ShowTaskTitle(true);
  SetFindChime(true);
  if (!LeavesMusic()) level.audio.PlayMusEnv();
}

void HiddenObjectScene::SetFindChime(bool on) { level.interface.ChimeAtFinds(on); }

void HiddenObjectScene::HoComplete() {
  InStory() ? level.achievements.PassingHoWin() : level.achievements.PassingSecretWin();
  scene[Format("obj_{}_gates", Word())].Delete();  // the exits of a scene that has any
  Completed();
}

// The replay runs none of the record's handlers: it gives no reward, and its look is not needed again.
bool HiddenObjectScene::PlayHoVideo() {
  if (InStory()) return Outro();
  level.progress.SetEventDone(WinStep());
  LeaveScene();
  return true;
}

void HiddenObjectScene::BindFind(const std::string& task, Callback after) {
  scene[TaskObject(task)].OnPress([this, task, after = std::move(after)] {
    Find(task, TaskObject(task));
    engine::Run(after);
  });
}

void HiddenObjectScene::BindDrag(LooseObject loose) {
  const Object object = scene[loose.object].SetDraggable(true);
  const Object shadow = scene[loose.object + "_shadow"];
  loose_places_.push_back(loose.place);
  const auto taken_from = std::make_shared<Vec2>(object->pos);
  level.cursor.SetOnHover(object, CURSOR_GET);
  // While carried it lies in front of everything else in the scene, lifted off the ground, and rides on the
  // pointer by its middle in place of the hand, as a thing taken from the bar does: a click that takes it up
  // leaves nothing drawn where it lay, and a drop goes where it is seen.
  object.On(Event::DRAG_START, [=, this, resting_scale = object->scale] {
    *taken_from = object->pos;
    shadow.SetAlpha(0);
    object.SetAlpha(1).SetDepth(CARRIED_DEPTH).SetScale(resting_scale * LIFTED);
    if (const auto drawn = object.ScreenBounds())
      level.engine.pointer.HoldBy(object.ScreenPos() - drawn->Center());
    level.cursor.Show(CURSOR_NULL);
    Sfx(loose.sound);
    if (!loose.lifted_line.empty()) Remark(loose.lifted_line);
  });
  object.On(Event::DROP, [=, this, resting_alpha = object->alpha, resting_depth = object->depth,
                          resting_scale = object->scale] {
    shadow.SetAlpha(1);
    level.cursor.Show(CURSOR_DEFAULT);
    object.SetAlpha(resting_alpha).SetDepth(resting_depth).SetScale(resting_scale);
    Sfx(loose.released_sound);
    if (!level.kernel.PointerOnOverlay() && LiesOver(object, scene[loose.place])) {
      for (const std::string& said : {loose.wanted, loose.strayed, loose.lifted_line}) {
        if (!said.empty()) level.remarks.Withdraw(said);
      }
      return loose.placed();
    }
    if (OverOtherPlace(object, loose.place)) {
      object.SetPos(*taken_from);
    } else if (loose.rests_within) {
      KeepWithin(object, *loose.rests_within);
    }
    if (!loose.strayed.empty()) level.remarks.ShowBbt(loose.strayed);
  });
}

bool HiddenObjectScene::OverOtherPlace(const Object& object, const std::string& own) const {
  return std::ranges::any_of(loose_places_, [&](const std::string& place) {
    return place != own && scene[place].Exists() && LiesOver(object, scene[place]);
  });
}

void HiddenObjectScene::Find(const std::string& task, const std::string& object, bool no_anim) {
  if (!level.ho_frame.HoTaskIsFound(Word(), object)) level.ho_frame.HoTaskFind(object, task, no_anim);
}

bool HiddenObjectScene::IsFound(const std::string& task) const {
  return std::ranges::count(level.ho_frame.Found(Word()), task, &HoFind::task) > 0;
}

int HiddenObjectScene::FoundCount() const { return static_cast<int>(level.ho_frame.Found(Word()).size()); }

void HiddenObjectScene::SendSpark(const Object& from, const Object& to, Callback arrived) {
  const auto marker = [n = ++sparks_sent_, this](const Object& at, const char* role) {
    const std::string name = Format("{}_{}{}", at.Name(), role, n);
    scene.Create(Kind::GROUP, name, at.Parent()).SetPos(at->pos);
    return name;
  };
  const std::string spark = marker(from, "fly");
  const std::string target = marker(to, "target");
  ++sparks_in_flight_;
  FlyWithTrail(spark, target, [=, this] {
    --sparks_in_flight_;
    Delete({spark, target});
    engine::Run(arrived);
  });
}

// By its middle, so that enough of it is left to be pressed.
void HiddenObjectScene::KeepWithin(const Object& object, const Rect& area) {
  const Vec2 at = object.ScreenPos();
  const Vec2 kept{std::clamp(at.x, area.x, area.x + area.w), std::clamp(at.y, area.y, area.y + area.h)};
  if (kept != at) object.SetScreenPos(kept);
}

bool HiddenObjectScene::LiesOver(const Object& object, const Object& other) const {
  return level.item_drops.ApplyObj(object.Name(), other.Name(), DropPlace::ROOM);
}

void HiddenObjectScene::OnUnmark(const std::string& task, Callback clear) {
  level.event_queue.AddSubscriber(UnmarkEvent(task), std::move(clear), Name());
}

void HiddenObjectScene::Unmark(const std::string& task) {
  level.ho_frame.UnmarkTask(Word(), task);
  level.event_queue.CallEventHandler(UnmarkEvent(task), Name());
}

bool HiddenObjectScene::IsUnmarked(const std::string& task) const {
  return level.ho_frame.IsUnmarkedTask(Word(), task);
}

}  // namespace game
