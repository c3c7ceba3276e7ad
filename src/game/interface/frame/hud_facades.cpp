// The facades of the play HUD, and the countdown of a hidden-object scene's finds.
#include <algorithm>
#include <utility>

#include "engine/notices.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_button_cd.h"
#include "game/interface/int_button_hint.h"
#include "game/interface/int_button_info.h"
#include "game/interface/int_button_lock.h"
#include "game/interface/int_button_skip.h"
#include "game/interface/int_button_task.h"
#include "game/interface/int_complex_inv.h"
#include "game/interface/int_deploy_inv.h"
#include "game/interface/int_inventory.h"
#include "game/interface/int_pet.h"
#include "game/interface/int_puzzlehelp.h"
#include "game/interface/int_taskheader.h"
#include "game/interface/int_taskpanel.h"
#include "game/kernel/object_names.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/achievements.h"
#include "game/rules/ho_frame.h"

namespace game {
namespace {

// Takes off a task what the player has done for it on earlier visits.
void Resume(const HoFrame& ho, const std::string& scene_name, HoTask& task) {
  const auto found = std::ranges::count(ho.Found(scene_name), task.name, &HoFind::task);
  task.count = std::max(0, task.count - static_cast<int>(found));
  task.marked = task.marked && !ho.IsUnmarkedTask(scene_name, task.name);
}

}  // namespace

// ---- The inventory bar

void Interface::InventoryShowObject(const std::string& item) {
  if (auto* bar = Find<Inventory>()) bar->ShowObject(item);
}

void Interface::InventoryOpen() {
  if (auto* bar = Find<Inventory>()) bar->Open();
}

void Interface::InventoryClose() {
  if (auto* bar = Find<Inventory>()) bar->Close();
}

void Interface::InventoryAutoHideSet(bool autohide, bool force) {
  if (auto* bar = Find<Inventory>()) bar->SetAutohide(autohide, force);
  if (auto* button = Find<ButtonLock>()) button->SetLock(autohide);
}

bool Interface::InventoryAutoHideGet() const {
  const auto* bar = Find<Inventory>();
  return !bar || bar->GetAutohide();
}

void Interface::InventoryAutoHideLoad() { InventoryAutoHideSet(level.profile.InventoryAutohide(), true); }

void Interface::InventoryItemAdd(const std::string& item, const std::string& object, const std::string& res,
                                 Callback func_end) {
  // The console's steps hand items over at once: the scene object goes, and nothing flies.
  if (CheaterExecuting()) level.scene[object].Delete();
  if (auto* bar = Find<Inventory>()) bar->AddObject(item, object, std::move(func_end), res);
}

void Interface::InventoryItemRemove(const std::string& item) {
  if (auto* bar = Find<Inventory>()) bar->DeleteObject(item);
}

Names Interface::InventoryItems() const {
  const auto* bar = Find<Inventory>();
  return bar ? bar->Items() : Names{};
}

// ---- The task list

void Interface::TaskPanelShow(HoTasks tasks) {
  level.achievements.PassingHoStart();
  WidgetSetInput(WidgetId::INVENTORY, false);
  level.engine.bus.Send(engine::PinchZoomCommand{true});

  const std::string scene_name = GetObjectName(level.room_switcher.GetCurrent());
  const std::string win = "win_" + scene_name;
  finds_left_ = 0;
  for (HoTask& task : tasks) {
    if (level.progress.IsEventStart(win)) Resume(level.ho_frame, scene_name, task);
    task.name = TaskPanelGetTaskId(scene_name, task.name);
    finds_left_ += task.count;
  }
  if (!tasks.empty()) level.progress.SetEventStart(win);

  if (auto* header = Find<TaskHeader>()) {
    header->Show();
    if (auto* bar = Find<Inventory>()) bar->ShowForTaskHeader();
  } else {
    WidgetSetVisible(WidgetId::INVENTORY, false, true);
  }
  if (auto* panel = Find<TaskPanel>()) panel->Show(tasks);
}

void Interface::TaskPanelHide() {
  level.achievements.PassingHoStop();
  WidgetSetInput(WidgetId::INVENTORY, true);
  level.engine.bus.Send(engine::PinchZoomCommand{false});

  if (auto* header = Find<TaskHeader>()) {
    header->Hide();
    if (auto* bar = Find<Inventory>()) bar->HideForTaskHeader();
  } else {
    WidgetSetVisible(WidgetId::INVENTORY, true, true);
  }
  if (auto* panel = Find<TaskPanel>()) panel->Hide();
}

void Interface::TaskPanelTaskComplete(const std::string& ho_name, const std::string& task,
                                      const std::string& object, bool no_anim) {
  if (--finds_left_ == 0) level.ho_frame.LastFindMade();
  if (auto* panel = Find<TaskPanel>())
    panel->CompleteTask(TaskPanelGetTaskId(ho_name, task), object, no_anim);
}

std::string Interface::TaskPanelGetTaskId(const std::string& ho_name, const std::string& task) const {
  return Format("tsk_{}_{}", WithoutReplaySuffix(ho_name), task);
}

void Interface::TaskPanelHoHintShow() {
  if (auto* panel = Find<TaskPanel>()) panel->ShowHoHint();
}

std::vector<HintTarget> Interface::TaskPanelGetHoHint() {
  auto* panel = Find<TaskPanel>();
  return panel ? panel->GetHoHint() : std::vector<HintTarget>{};
}

void Interface::TaskPanelTaskUnmark(const std::string& ho_name, const std::string& task) {
  if (auto* panel = Find<TaskPanel>()) panel->SetTaskMark(TaskPanelGetTaskId(ho_name, task), false);
}

void Interface::TaskPanelTaskMark(const std::string& ho_name, const std::string& task) {
  if (auto* panel = Find<TaskPanel>()) panel->SetTaskMark(TaskPanelGetTaskId(ho_name, task), true);
}

void Interface::TaskPanelShowTitle() {
  if (auto* panel = Find<TaskPanel>()) panel->ShowTitle();
}

void Interface::TaskPanelHideTitle() {
  if (auto* panel = Find<TaskPanel>()) panel->HideTitle();
}

void Interface::TaskPanelShowTextPanel(const std::string& ho_name) {
  if (auto* panel = Find<TaskPanel>()) panel->ShowTextPanel(ho_name);
}

void Interface::TaskPanelHideTextPanel(const std::string& ho_name) {
  if (auto* panel = Find<TaskPanel>()) panel->HideTextPanel(ho_name);
}

std::vector<HoTask> Interface::TaskPanelUnfoundTasks() const {
  const auto* panel = Find<TaskPanel>();
  return panel ? panel->UnfoundTasks() : HoTasks{};
}

void Interface::TaskPanelChime(bool on) {
  if (auto* panel = Find<TaskPanel>()) panel->sound_play = on;
}

// ---- Buttons

void Interface::ButtonHintShow() {
  if (auto* button = Find<ButtonHint>()) button->Show();
}

void Interface::ButtonHintHide() {
  if (auto* button = Find<ButtonHint>()) button->Hide();
}

void Interface::ButtonHintReload(double reload_time) {
  if (auto* button = Find<ButtonHint>()) button->Reload(reload_time);
}

double Interface::ButtonHintGetTime() const {
  const auto* button = Find<ButtonHint>();
  return button ? button->GetTime() : 0;
}

void Interface::ButtonHintPhrase(const std::string& id) {
  if (auto* button = Find<ButtonHint>()) button->StartPhrase(id);
}

void Interface::ButtonHintPress() {
  if (auto* hint = Find<ButtonHint>()) {
    hint->Reload(0);
    hint->MouseDown();
  }
}

void Interface::ButtonHintStartReload() {
  if (auto* hint = Find<ButtonHint>()) hint->StartAnimReload();
}

void Interface::ButtonSkipShow() {
  if (auto* button = Find<ButtonSkip>()) button->Show();
}

void Interface::ButtonSkipHide() {
  if (auto* button = Find<ButtonSkip>()) button->Hide();
}

void Interface::ButtonSkipReload(double reload_time, double multiplier) {
  if (auto* button = Find<ButtonSkip>()) button->Reload(reload_time * multiplier);
}

double Interface::ButtonSkipGetTime() const {
  const auto* button = Find<ButtonSkip>();
  return button && level.progress.Current() != ProgressType::SCR ? button->GetTime() : 0;
}

void Interface::ButtonSkipStartReload() {
  if (auto* button = Find<ButtonSkip>()) button->StartAnimReload();
}

void Interface::ButtonSkipPhrase(const std::string& id) {
  if (auto* button = Find<ButtonSkip>()) button->StartPhrase(id);
}

void Interface::ButtonInfoShow() {
  if (auto* button = Find<ButtonInfo>()) button->Show();
}

void Interface::ButtonInfoHide() {
  if (auto* button = Find<ButtonInfo>()) button->Hide();
  DialogHide();
}

void Interface::ButtonInfoDefaultPlaces() {
  if (auto* info = Find<ButtonInfo>()) info->DefaultPlaces();
}

void Interface::ButtonInfoDefaultPlacesLater() {
  if (auto* info = Find<ButtonInfo>()) info->set_default_pos = true;
}

void Interface::ButtonResetShow() {
  if (auto* button = Find<ButtonReset>()) button->Show();
}

void Interface::ButtonResetHide() {
  if (auto* button = Find<ButtonReset>()) button->Hide();
}

void Interface::ButtonTaskUpdate(bool active, const std::string& task) {
  if (auto* button = Find<ButtonTask>()) button->Update(active, task);
}

void Interface::ChangeDifficultUpdateGameMode(Difficulty mode) {
  if (auto* toggle = Find<DifficultyToggle>()) toggle->UpdateGameMode(mode);
}

// ---- The composite-item panel, the puzzle help and the pet

std::string Interface::GetCurrentInv() const {
  const auto* panel = Find<DeployInv>();
  return panel && panel->IsOnScreen() ? panel->GetCurrentName() : "";
}

void Interface::DeployInvShow(const std::string& item) {
  if (auto* panel = Find<DeployInv>()) panel->Show(item);
}

void Interface::DeployInvHide() {
  if (auto* panel = Find<DeployInv>()) panel->Hide();
}

const std::string& Interface::DeployInvShownName() const {
  static const std::string none;
  const auto* panel = Find<DeployInv>();
  return panel ? panel->GetCurrentName() : none;
}

bool Interface::DeployInvOnScreen() const {
  const auto* panel = Find<DeployInv>();
  return panel && panel->IsOnScreen();
}

void Interface::DeployInvOnPreOpen(const std::string& item, Callback pre_open) {
  if (auto* panel = Find<DeployInv>()) panel->Define(item).PreOpen = std::move(pre_open);
}

std::string Interface::GetCurrentComplexInv() const {
  const auto* panel = Find<ComplexInv>();
  return panel && panel->IsOnScreen() ? panel->GetCurrentName() : "";
}

void Interface::ComplexInvShow(const std::string& object) {
  if (auto* panel = Find<ComplexInv>()) panel->Show(object);
}

void Interface::ComplexInvHide() {
  if (auto* panel = Find<ComplexInv>()) panel->Hide();
}

void Interface::PuzzleHelpShow(const std::string& text, Vec2 pos) {
  if (auto* help = Find<PuzzleHelp>()) help->Show(text, pos);
}

void Interface::PuzzleHelpHide() {
  if (auto* help = Find<PuzzleHelp>()) help->Hide();
}

void Interface::PuzzleHelpReload(double time_remain) {
  if (auto* help = Find<PuzzleHelp>()) help->Reload(time_remain);
}

double Interface::PuzzleHelpGetTime() const {
  const auto* help = Find<PuzzleHelp>();
  return help ? help->GetTimeRemain() / help->GetTimeFull() : 0;
}

void Interface::PetAdd(PetKind pet, PetStyle style) {
  if (auto* widget = Find<Pet>()) widget->AddPet(pet, style);
}

void Interface::PetSetStyle(PetKind pet, PetStyle style) {
  if (auto* widget = Find<Pet>()) widget->SetStyle(pet, style);
}

void Interface::PetInput(bool on) {
  if (auto* pet = Find<Pet>()) pet->Input(on);
}

void Interface::PetFly(Callback done) {
  auto* pet = Find<Pet>();
  pet ? pet->PetFly(std::move(done)) : engine::Run(done);
}

void Interface::PetDoNotDrop() {
  if (auto* pet = Find<Pet>()) pet->DoNotDrop();
}

void Interface::PetReturn() {
  if (auto* pet = Find<Pet>()) pet->PetReturn();
}

void Interface::PetWrongUse() {
  if (auto* pet = Find<Pet>()) pet->PetWrongUse();
}

void Interface::PetSignal() {
  if (auto* pet = Find<Pet>()) pet->PetSignal();
}

void Interface::PetFuncUse(Callback func_use) {
  if (auto* pet = Find<Pet>()) pet->FuncUse(std::move(func_use));
}

std::string Interface::PetGetHintObj(const std::string& pet) const {
  if (!Find<Pet>() || (pet != "grifon" && pet != "cat")) return "";
  return Pet::GetHintObj(pet == "cat" ? PetKind::CAT : PetKind::GRIFON);
}

}  // namespace game
