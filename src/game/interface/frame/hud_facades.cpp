// The facades of the play HUD.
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

namespace game {
namespace {

// Null means either that the widget is absent or that the aid is the puzzle help, which is handled
// apart from these buttons. Callers must test the result and deal with the help themselves.
RechargeButton* RechargeButtonOf(const Interface& hud, Recharger aid) {
  switch (aid) {
    case Recharger::HINT: return hud.Find<ButtonHint>();
    case Recharger::SKIP: return hud.Find<ButtonSkip>();
    case Recharger::PUZZLE_HELP: return nullptr;
  }
  return nullptr;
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

// The bar and the lock button are told together, so that the button shows the state the bar was
// given.
void Interface::InventoryAutoHideSet(bool autohide, bool force) {
  if (auto* bar = Find<Inventory>()) bar->SetAutohide(autohide, force);
  if (auto* button = Find<ButtonLock>()) button->SetLock(autohide);
}

bool Interface::InventoryAutoHideGet() const {
  const auto* bar = Find<Inventory>();
  // Without a bar the answer is true, the same as for one that hides itself.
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

void Interface::InventoryPutBack(const std::string& item) {
  if (auto* bar = Find<Inventory>()) bar->PutBack(item);
}

void Interface::InventoryItemReplace(const std::string& item, const std::string& by,
                                     const std::string& object) {
  // As when an item is added, the console's steps delete the scene object before the bar is told
  // of the change.
  if (CheaterExecuting()) level.scene[object].Delete();
  if (auto* bar = Find<Inventory>()) bar->ReplaceObject(item, by, object);
}

Names Interface::InventoryItems() const {
  const auto* bar = Find<Inventory>();
  return bar ? bar->Items() : Names{};
}

// ---- The task list

void Interface::ShowTasks(const HoTasks& tasks) {
  // The bar takes no input while tasks are shown, whichever of the two layouts follows. HideTasks
  // gives back both this and the pinch zoom command, so the two calls belong in pairs.
  SetWidgetInput(WidgetId::INVENTORY, false);
  level.engine.bus.Send(engine::PinchZoomCommand{true});
  // The panel takes the bar's place: the bar goes first, so that the two are never drawn over each other.
  double bar_gone = 0;
  // With a task header the bar is not faded out but adapts itself, and the panel need not wait.
  // Without one the bar fades for HAND_OVER, and the panel is given the same time as its delay.
  if (auto* header = Find<TaskHeader>()) {
    header->Show();
    if (auto* bar = Find<Inventory>()) bar->ShowForTaskHeader();
  } else {
    ShowWidget(WidgetId::INVENTORY, false, TaskPanel::HAND_OVER);
    bar_gone = TaskPanel::HAND_OVER;
  }
  if (auto* panel = Find<TaskPanel>()) panel->Show(tasks, bar_gone);
}

void Interface::HideTasks() {
  SetWidgetInput(WidgetId::INVENTORY, true);
  level.engine.bus.Send(engine::PinchZoomCommand{false});
  // Follows the same choice of layout as ShowTasks. The panel is hidden last, because the branch
  // below asks whether it is still shown.
  if (auto* header = Find<TaskHeader>()) {
    header->Hide();
    if (auto* bar = Find<Inventory>()) bar->HideForTaskHeader();
  } else if (const auto* panel = Find<TaskPanel>(); panel && panel->Shown()) {
    // The bar comes up as the panel has slid away.
    const Object bar = WidgetRoot(WidgetId::INVENTORY);
    // Starting from the present alpha avoids a jump if the bar is still fading. At 0.4 it holds
    // 0.4 for HAND_OVER, then climbs to 1 within WIDGET_FADE_TIME; a hidden bar starts from 0
    // whatever alpha it kept.
    const double alpha = bar->visible ? bar->alpha : 0;
    bar.SetVisible(true).Animate(Track::ALPHA, {{0, LINEAR, alpha},
                                                {TaskPanel::HAND_OVER, LINEAR, alpha},
                                                {TaskPanel::HAND_OVER + WIDGET_FADE_TIME, LINEAR, 1.0}});
  } else {
    // No panel has to slide away, so the bar fades in without the wait.
    ShowWidget(WidgetId::INVENTORY, true, WIDGET_FADE_TIME);
  }
  if (auto* panel = Find<TaskPanel>()) panel->Hide();
}

void Interface::TickTask(const std::string& task_id, const std::string& object, bool no_anim) {
  if (auto* panel = Find<TaskPanel>()) panel->CompleteTask(task_id, object, no_anim);
}

void Interface::UnmarkTask(const std::string& task_id) {
  if (auto* panel = Find<TaskPanel>()) panel->SetTaskMark(task_id, false);
}

void Interface::PointAtTask() {
  if (auto* panel = Find<TaskPanel>()) panel->ShowHoHint();
}

std::vector<HintTarget> Interface::TaskHintTargets() {
  auto* panel = Find<TaskPanel>();
  return panel ? panel->GetHoHint() : std::vector<HintTarget>{};
}

void Interface::ShowTaskTitle(bool shown) {
  if (auto* panel = Find<TaskPanel>()) shown ? panel->ShowTitle() : panel->HideTitle();
}

void Interface::ShowTaskPicture(const std::string& scene_word, bool shown) {
  if (auto* panel = Find<TaskPanel>())
    shown ? panel->ShowTextPanel(scene_word) : panel->HideTextPanel(scene_word);
}

HoTasks Interface::UnfoundTasks() const {
  const auto* panel = Find<TaskPanel>();
  return panel ? panel->UnfoundTasks() : HoTasks{};
}

void Interface::ChimeAtFinds(bool on) {
  if (auto* panel = Find<TaskPanel>()) panel->sound_play = on;
}

// ---- The aids that recharge, and a mini-game's buttons

void Interface::Recharge(Recharger aid, double share) {
  // At most one of these two lines acts: for the puzzle help the button is null, and for the other
  // aids the second test fails.
  if (auto* button = RechargeButtonOf(*this, aid)) button->Reload(share);
  if (auto* help = Find<PuzzleHelp>(); help && aid == Recharger::PUZZLE_HELP) help->Reload(share);
}

void Interface::Discharge(Recharger aid) {
  if (auto* button = RechargeButtonOf(*this, aid)) button->StartAnimReload();
  // A share of 1 means that the whole recharge is still to come. The call also serves the puzzle
  // help, which has no button to animate above.
  Recharge(aid, 1);
}

double Interface::RechargeLeft(Recharger aid) const {
  // A button's own figure is passed on as it is; the help's is worked out from its times, so 15
  // left of 60 gives 0.25. An aid whose widget is absent has nothing left to wait for and gives 0.
  if (const auto* button = RechargeButtonOf(*this, aid)) return button->GetTime();
  const auto* help = Find<PuzzleHelp>();
  return help && aid == Recharger::PUZZLE_HELP ? help->GetTimeRemain() / help->GetTimeFull() : 0;
}

// In the order in which they have always come and gone.
// The skip takes the hint's place and gives it back: the one that goes leaves at once as the other fades in,
// so that the two are never seen through each other, the emblem of one over the name of the other.
void Interface::ShowPuzzleButtons(bool shown) {
  // Both are looked up first, since each one's way of leaving depends on whether the other exists.
  // A hint with no skip to replace it fades out in the ordinary way.
  auto* hint = Find<ButtonHint>();
  auto* skip = Find<ButtonSkip>();
  if (hint && shown) hint->Hide(/*at_once=*/skip != nullptr);
  if (auto* info = Find<ButtonInfo>()) shown ? info->Show() : info->Hide();
  if (!shown) DialogHide();
  if (auto* reset = Find<ButtonReset>()) shown ? reset->Show() : reset->Hide();
  if (skip) shown ? skip->Show() : skip->Hide(/*at_once=*/hint != nullptr);
  if (hint && !shown) hint->Show();
}

// Leaves the hint and the skip alone, unlike ShowPuzzleButtons.
void Interface::PutAwayPuzzleButtons() {
  if (auto* info = Find<ButtonInfo>()) info->PutAway();
  if (auto* reset = Find<ButtonReset>()) reset->PutAway();
}

void Interface::PlacePuzzleButtons(bool at_next_slide) {
  if (auto* info = Find<ButtonInfo>())
    at_next_slide ? void(info->set_default_pos = true) : info->DefaultPlaces();
}

// ---- The composite-item panel, the puzzle help and the pet

std::string Interface::GetCurrentInv() const {
  // A panel that is off the screen counts as having no item here, while DeployInvShownName gives
  // the panel's name without that test.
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
  // The function returns a reference, so the empty name has to outlive the call.
  static const std::string none;
  const auto* panel = Find<DeployInv>();
  return panel ? panel->GetCurrentName() : none;
}

void Interface::DeployInvOnPreOpen(const std::string& item, Callback pre_open) {
  // The callback is stored in the item's definition and replaces one set before; nothing is opened
  // here.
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

void Interface::ShowPet(PetKind pet, PetStyle style) {
  auto* widget = Find<Pet>();
  if (!widget) return;
  // A pet that is already the current one changes its style; another kind is added with that style
  // from the start.
  widget->GetCurrentPet() == pet ? widget->SetStyle(pet, style) : widget->AddPet(pet, style);
  // Input is switched on for the normal style alone. The other styles leave it as it was.
  if (style == PetStyle::NORMAL) widget->Input(true);
  // Set free, the pet is no longer the poor trapped thing that a press on it said it was.
  if (style == PetStyle::LOCK) return;
  for (const char* trapped : {"bbt_grifon_lock", "bbt_cat_lock", "bbt_refuse_cat_lock"}) {
    if (ShownRemark() == trapped) HideRemark();
  }
}

void Interface::PetFly(Callback done) {
  auto* pet = Find<Pet>();
  // Without a pet there is no flight to wait for, so the callback runs at once and whatever
  // depends on it still goes on.
  pet ? pet->PetFly(std::move(done)) : engine::Run(done);
}

void Interface::KeepPetOnHand() {
  if (auto* pet = Find<Pet>()) pet->DoNotDrop();
}

void Interface::PetReturn() {
  if (auto* pet = Find<Pet>()) pet->PetReturn();
}

void Interface::PetWrongUse() {
  if (auto* pet = Find<Pet>()) pet->PetWrongUse();
}

void Interface::PetRefused() {
  if (auto* pet = Find<Pet>()) pet->PetRefused();
}

void Interface::PetSignal() {
  if (auto* pet = Find<Pet>()) pet->PetSignal();
}

void Interface::PetFuncUse(Callback func_use) {
  if (auto* pet = Find<Pet>()) pet->FuncUse(std::move(func_use));
}

std::string Interface::PetGetHintObj(const std::string& pet) const {
  // GetHintObj is static and could answer with no pet in the HUD, so the widget is looked for
  // first. Words other than "grifon" and "cat" give an empty name, and must be stopped here
  // because the line below would take them for the griffin.
  if (!Find<Pet>() || (pet != "grifon" && pet != "cat")) return "";
  return Pet::GetHintObj(pet == "cat" ? PetKind::CAT : PetKind::GRIFON);
}

}  // namespace game
