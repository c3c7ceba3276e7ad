#include "game/rules/back_key.h"

#include <algorithm>

#include "engine/pointer.h"
#include "engine/profile_store.h"
#include "game/interface/frame/interface.h"
#include "game/interface/menu_operations.h"
#include "game/kernel/click_messages.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/services/locks.h"

namespace game {
namespace {

constexpr char ITEM[] = "inv_";  // what the bar carries

}  // namespace

void BackKey::Press() {
  // Without a profile, as after a damaged list, the dialog that makes one cannot be left.
  if (!enabled || !level.engine.profiles.Current()) return;

  // While a room or a zone changes, the key waits as a press does; and in a chapter while the input lock is
  // on, or a named lock that a step takes in its place, as it is while a step or a scene's win plays out. Cut
  // short, they would lose the item that they took or the room that they were going to, and a named lock
  // would stay on. In the menu level only pictures move under the lock, and their rooms end the motion.
  const bool story_busy = level.interface.LockOn() && !level.menu_operations.IsInMenuNow();
  if (level.room_switcher.Switching() || level.zoom_zones.IsAnim() || story_busy) return;
  if (level.engine.Time() < held_until_) return;
  // An item of the bar in the hand goes back to its slot, and that is all the key does: the next press of it
  // goes back further.
  const std::string carried = level.engine.pointer.Dragged();
  if (carried.starts_with(ITEM)) return level.interface.InventoryPutBack(carried);
  // It waits while the hand carries anything else: a stone let go in a zone that the key is closing glides
  // under the lock, and stops for good when the zone goes.
  if (!carried.empty()) return;
  level.locks.Lock(false);
  if (level.interface.WindowCloseTop()) return;
  // A cut scene lets go of the lock for its skip button, but the story behind it goes on in the panel, zone
  // or scene below once the picture ends, and would wait for good on one that the key had closed. Under it
  // the key only pauses the game; the window stack leaves the panels open too.
  const bool under_cut_scene = level.interface.DialogVideoActive();
  if (level.zoom_zones.IsInSubRoom() && !under_cut_scene) return level.zoom_zones.CloseSubRoom();

  const std::string room = level.room_switcher.GetCurrent();
  const std::string kind = GetObjectPrefix(room);
  if (kind == "rm") LeaveRoom(room);
  // A replayed puzzle has no menu button, and is left as a scene is: for the mystery room.
  const bool has_menu = level.interface.WidgetRoot(WidgetId::BTN_MENU).Exists();
  if (kind == "mg" && has_menu) level.engine.bus.Send(EventButtonMenuClick{});
  if ((kind == "ho" || (kind == "mg" && !has_menu)) && !under_cut_scene) LeaveScene(room);
}

void BackKey::HoldOff(double time) { held_until_ = std::max(held_until_, level.engine.Time() + time); }

void BackKey::LeaveRoom(const std::string& room) {
  const Names& story_rooms = level.level_loader.Plan().room_names;
  if (room == "rm_achievements" || room == "rm_collectibles" || room == "rm_collectibles2") {
    level.room_switcher.GotoRoom(level.room_switcher.GetCurrentRoom().value_or("rm_extra"));
  } else if (room == "rm_credits") {
    if (auto* credits = level.level_loader.FindRoom<CreditsRoom>()) credits->Exit();
  } else if (room == "rm_moregames" || room == "rm_extra" || room == "rm_sequel") {
    level.room_switcher.GotoRoom("rm_menu");
  } else if (room == "rm_menu") {
    LeaveMainMenu();
  } else if (std::ranges::find(story_rooms, room) != story_rooms.end()) {
    level.engine.bus.Send(EventButtonMenuClick{});
  }
}

void BackKey::LeaveMainMenu() {
  auto* main_menu = level.level_loader.FindRoom<MainMenuRoom>();
  if (main_menu && main_menu->SubMenuActive()) return main_menu->CloseGearSubMenu();
  level.menu_operations.MenuQuit();
}

void BackKey::LeaveScene(const std::string& room) {
  // Only the win dialog's way out hands over the prize.
  if (level.interface.DialogHoPress()) return;
  if (Room* shown = level.level_loader.FindRoom(room)) shown->LeaveScene();
}

}  // namespace game
