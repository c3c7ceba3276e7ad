#include "game/rules/bonus_rooms.h"

#include "game/interface/frame/interface.h"
#include "game/kernel/kernel.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/dialogue.h"
#include "game/services/effects.h"
#include "game/services/locks.h"

namespace game {
namespace {

using enum WidgetId;

constexpr double FADE_TIME = 0.3;
constexpr char ENTRY_LOCK[] = "bonus_rooms";

// Those that the level or the edition lacks are passed over.
constexpr WidgetId PUT_AWAY[] = {BTN_MENU,      BTN_HINT,     BTN_SKIP,     BTN_INFO, BTN_RESET, INVENTORY,
                                 TASK_PANEL,    BTN_MAP,      DIALOG_HO,    POPUP,    WINDOW,    MAP,
                                 DEPLOY_INV,    DIALOG_HINT,  DIALOG_TASK,  DIARY,    TUTORIAL,  BTN_GUIDE,
                                 COLLECTIBLES2, COLLECTIBLES, ACHIEVEMENTS, MORPH,    PET};

}  // namespace

void BonusRooms::Choose(const std::string& room, std::optional<double> zones_close_time) {
  if (!level.level_loader.FindRoom(room)) return;
  if (!zones_close_time || !level.zoom_zones.IsInSubRoom()) return EnterBonusRm(room);
  level.zoom_zones.CloseSubRoomAll();
  level.locks.CustomLock(true, ENTRY_LOCK);
  level.effects.DelayFunc(*zones_close_time, [this, room] {
    level.locks.CustomLock(false, ENTRY_LOCK);
    EnterBonusRm(room);
  });
}

void BonusRooms::EnterBonusRm(const std::string& room) {
  // A zone on its way out ends its visit here, in its room: what its closing starts, a talk among them, is
  // stopped with the room's visit, not left to begin over this one.
  level.zoom_zones.EndZoomOuts();
  // A talk under the options ends first, so that what it hid comes back before the HUD is put away.
  level.dialogue.DialogCharacterClose();
  for (const WidgetId id : PUT_AWAY) {
    if (!level.interface.WidgetRoot(id)->visible) continue;
    SetShown(id, false);
    hidden_.push_back(id);
  }
  SetSceneInventoryShown(false);
  level.room_switcher.GotoRoomUnsaved(room);
}

void BonusRooms::ExitBonusRm() {
  for (const WidgetId id : std::exchange(hidden_, {})) SetShown(id, true);
  SetSceneInventoryShown(true);
}

void BonusRooms::SetShown(WidgetId id, bool shown) {
  level.interface.ShowWidget(id, shown, FADE_TIME);
  level.interface.SetWidgetInput(id, shown);
}

void BonusRooms::SetSceneInventoryShown(bool shown) {
  if (!level.room_switcher.GetCurrentRoom().value_or("").starts_with("ho_")) return;
  scene["obj_int_inventory_impl"].SetVisible(shown).SetInput(shown);
}

}  // namespace game
