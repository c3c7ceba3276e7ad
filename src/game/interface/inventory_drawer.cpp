/*
 * Slides the inventory bar between an open and a shut height. Open and ItemAdded bring it up;
 * every way down runs through CheckHide, which shuts it only if auto-hide is on and nobody wants,
 * holds or uses it. The close timer asks through Close as well, so it cannot override a hold.
 */
#include "game/interface/inventory_drawer.h"

#include "engine/pointer.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"

namespace game {
namespace {

constexpr char BODY[] = "obj_int_inventory";
constexpr char BACK[] = "spr_int_inventory";
constexpr char HANDLE[] = "spr_int_inventory_over";
constexpr char CLOSE_TIMER[] = "int_inventory_timer_active_portable";
constexpr char HIDE_CHECK_TIMER[] = "tmr_int_inventory_hide_check";

constexpr double SHOW_POS_Y = -21;
constexpr double HIDE_POS_Y = 70;
constexpr double SHOW_ANIM_TIME = 0.4;
constexpr double STAY_OPEN_TIME = 10;
constexpr double HIDE_CHECK_DELAY = 0.1;

}  // namespace

void InventoryDrawer::Init() {
  for (const char* grip : {BACK, HANDLE}) scene[grip].OnPress([this] { open_ ? Close() : Open(); });
  level.cursor.ShowOnHover(scene[HANDLE], CURSOR_HAND);
}

void InventoryDrawer::Open() {
  wanted_ = true;
  open_ ? ArmCloseTimer() : SlideOpen();
}

void InventoryDrawer::Close() {
  wanted_ = false;
  CheckHide();
}

// Does not go through Open, so wanted_ stays false and only busy_ keeps the drawer up while the
// item flies.
void InventoryDrawer::ItemAdded() {
  if (!open_ && (busy_() || !autohide_)) SlideOpen();
  Close();
}

void InventoryDrawer::CheckHide() {
  // The conditions are read when the delay ends, so an Open made meanwhile keeps the drawer up.
  scene[HIDE_CHECK_TIMER].StartTimer(HIDE_CHECK_DELAY, [this] {
    if (open_ && autohide_ && !wanted_ && !held_ && !busy_()) SlideShut();
  });
}

// On its way from one item to the next, the pointer must not shut the drawer.
void InventoryDrawer::ItemLeft() {
  const auto back = scene[BACK].ScreenBounds();
  back && back->Contains(level.engine.pointer.Position()) ? ArmCloseTimer() : Close();
}

void InventoryDrawer::Hold(bool open) {
  held_ = open;
  open ? Open() : Close();
}

double InventoryDrawer::OpenTop() const {
  const auto back = scene[BACK].ScreenBounds();
  if (!back) return engine::FIELD_SIZE.y;
  // Shifts the present top by what the body still has to travel: a top at 760 with the body at 70
  // gives 760 - 21 - 70 = 669.
  return back->y + SHOW_POS_Y - scene[BODY]->pos.y;
}

void InventoryDrawer::SetAutohide(bool on, bool force) {
  autohide_ = on;
  if (on || !force) return;
  open_ = true;
  // Stops a running slide, which would otherwise carry the bar away from the open position.
  scene[BODY].Stop(Track::POS_Y).SetY(SHOW_POS_Y);
  scene[BACK].SetInput(true);
  scene[HANDLE].SetInput(false);
}

// The back takes no press on its way up, or a double click would shut the drawer again.
void InventoryDrawer::SlideOpen() {
  open_ = true;
  scene[BACK].SetInput(false);
  scene[HANDLE].SetInput(false);
  level.audio.PlaySfx("aud_inv_slide_open");
  scene[BODY].Animate(Track::POS_Y,
                      {{0, EASE_OUT, scene[BODY]->pos.y}, {SHOW_ANIM_TIME, EASE_OUT, SHOW_POS_Y}}, [this] {
                        scene[BACK].SetInput(true);
                        ArmCloseTimer();
                      });
}

void InventoryDrawer::SlideShut() {
  open_ = false;
  scene[HANDLE].SetInput(true);
  level.audio.PlaySfx("aud_inv_slide_close");
  scene[BODY].Animate(Track::POS_Y,
                      {{0, EASE_IN, scene[BODY]->pos.y}, {SHOW_ANIM_TIME, EASE_IN, HIDE_POS_Y}});
}

void InventoryDrawer::ArmCloseTimer() {
  scene[CLOSE_TIMER].StartTimer(STAY_OPEN_TIME, [this] { Close(); });
}

}  // namespace game
