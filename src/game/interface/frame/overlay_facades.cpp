// The facades of the overlays.
#include "game/interface/frame/int_blackbartext.h"
#include "game/interface/frame/int_dialog.h"
#include "game/interface/frame/int_frame_subroom.h"
#include "game/interface/frame/int_lock.h"
#include "game/interface/frame/int_panel_notification.h"
#include "game/interface/frame/int_popup.h"
#include "game/interface/frame/int_tutorial.h"
#include "game/interface/frame/int_window.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_map.h"

namespace game {

// A remark speaks of the room, which the map covers: one said while the map is up is not shown over it.
void Interface::ShowRemark(const std::string& text, const std::string& line) {
  // The remark is dropped, not queued: it does not appear when the map closes.
  if (const auto* map = Find<Map>(); map && map->IsInMap()) return;
  if (auto* bar = Find<BlackBarText>()) bar->Show(text, line);
}

void Interface::HideRemark() {
  if (auto* bar = Find<BlackBarText>()) bar->Hide();
}

const std::string& Interface::ShownRemark() const {
  // The function returns a reference, so the empty answer needs an object that outlives the call.
  static const std::string none;
  const auto* bar = Find<BlackBarText>();
  return bar ? bar->Shown() : none;
}

void Interface::DialogShow(const std::string& text, Vec2 pos) {
  if (auto* dialog = Find<TextDialog>()) dialog->Show(text, pos);
}

void Interface::RulesShow(const std::string& text) {
  // Shares the one TextDialog with DialogShow, so DialogHide closes the rules as well as a plain
  // text.
  if (auto* dialog = Find<TextDialog>()) dialog->Show(text, engine::FIELD_CENTER, true);
}

void Interface::DialogHide() {
  if (auto* dialog = Find<TextDialog>()) dialog->Hide();
}

void Interface::BlockSubroomClose(bool block) {
  if (auto* frame = Find<FrameSubroom>()) frame->BlockClose(block);
}

void Interface::WindowShow(const std::string& window, Callback func, Vec2 pos_beg, Vec2 pos_end) {
  auto* stack = Find<WindowStack>();
  if (!stack) return;
  stack->Show(window, pos_beg, pos_end);
  // Runs right after the window was asked to show, not when it closes. In a level without the
  // window stack, the return above leaves `func` unrun.
  engine::Run(std::move(func));
}

void Interface::WindowHide(const std::string& window) {
  if (auto* stack = Find<WindowStack>()) stack->Hide(window);
}

bool Interface::WindowCloseTop() {
  auto* stack = Find<WindowStack>();
  return stack && stack->TopModal();
}

void Interface::PopupShow(const std::string& text, const Names& params) {
  if (auto* popup = Find<Popup>()) popup->Show(text, params);
}

void Interface::PopupHide() {
  if (auto* popup = Find<Popup>()) popup->Hide();
}

void Interface::TutorialShow(const std::string& text, bool block_input, Vec2 pos,
                             const TutorialArrows& arrows, bool force) {
  // Worked out anew at each call, before the box is looked up. With auto-hide on, an arrow that
  // hangs on "inv_key" gives true and the bar opens; with auto-hide off it is false, and the bar
  // is left as it is.
  tip_opened_bar = InventoryAutoHideGet() && PointIntoInventory(arrows);
  if (tip_opened_bar) InventoryOpen();

  auto* box = Find<TutorialBox>();
  if (!box) return;
  // One box shows one tip at a time. An unforced tip that finds the box active sends the present
  // one away and has itself repeated later; a forced one goes straight to Show.
  if (!force && box->IsActive()) {
    box->Hide();
    // The capture copies the text and the arrows, as references to the caller's own would dangle
    // by the time of the retry. `force` is left out because it is false on this path.
    box->RetryLater([=, this] { TutorialShow(text, block_input, pos, arrows); });
    return;
  }
  box->Show(text, block_input, pos, arrows);
  // Comes after Show, as ForceHideEnd comes after Hide in TutorialHide: there has to be a show
  // under way before its end can be forced.
  if (force) box->ForceShowEnd();
}

void Interface::TutorialOfferNo(bool offered) {
  if (auto* box = Find<TutorialBox>()) box->OfferNo(offered);
}

void Interface::TutorialHide(bool force) {
  auto* box = Find<TutorialBox>();
  if (!box) return;
  box->Hide();
  if (force) box->ForceHideEnd();
}

void Interface::PanelNotificationShow(const std::string& type, const std::string& text) {
  if (auto* panel = Find<PanelNotification>()) panel->Show(type, text);
}

bool Interface::LockOn() const {
  const auto* lock = Find<InputLock>();
  // A level without the lock widget counts as unlocked.
  return lock && lock->IsLocked();
}

}  // namespace game
