/*
 * Gives the collection rooms their way in and out and their information window. OverGame asks the
 * room switcher for a current room, and the answer decides whether opening releases the lock,
 * whether closing leaves through ExitBonusRm, and where Hide leads.
 */
#include "game/levels/menu/bonus_room.h"

#include "game/interface/frame/interface.h"
#include "game/kernel/room_switcher.h"
#include "game/rules/bonus_rooms.h"
#include "game/services/cursor.h"
#include "game/services/effects.h"
#include "game/services/locks.h"

namespace game::menu {
namespace {

constexpr double WINDOW_FADE_IN = 0.2;
constexpr double WINDOW_FADE_OUT = 0.03;

}  // namespace

// The map's buttons take the lock when they send the player here.
void BonusRoom::PreOpen() {
  if (OverGame()) level.locks.Lock(false);
}

void BonusRoom::Close() {
  // The fade is stopped first, or it would go on changing the alpha after it has been set to 0.
  Window().Stop(Track::ALPHA).SetAlpha(0);
  scene[Effects::SHARED_TIMER].SetActive(true);
  if (OverGame()) level.bonus_rooms.ExitBonusRm();
}

void BonusRoom::Hide() {
  PlayClick();
  level.room_switcher.GotoRoom(level.room_switcher.GetCurrentRoom().value_or("rm_extra"));
}

bool BonusRoom::OverGame() const { return level.room_switcher.GetCurrentRoom().has_value(); }

void BonusRoom::BindExit(const std::string& button) {
  scene[button].OnPress([this] { Hide(); });
}

void BonusRoom::ShowWindow(Vec2 pos, Vec2 size) {
  level.cursor.Show(CURSOR_LOUPE);
  level.interface.FrameGridSet(Word() + "_window", size);
  Window().SetPos(pos).FadeTo(1, WINDOW_FADE_IN);
}

void BonusRoom::HideWindow() {
  level.cursor.Show(CURSOR_DEFAULT);
  Window().FadeTo(0, WINDOW_FADE_OUT);
}

// The field's center need not be half the screen's width: a center of 400 and a width of 1000 give
// 900.
double BonusRoom::RightEdge() const { return engine::FIELD_CENTER.x + level.engine.Width() / 2.0; }

}  // namespace game::menu
