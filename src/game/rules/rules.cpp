/*
 * Starts the rules that the rooms share, answers the lock, map and guide buttons, and saves what
 * must outlast the session. Init readies the other classes and then loads the shared layouts. The
 * button handlers work on the interface, the profile and the timer that Effects::PlayTimer uses.
 * ApplicationClose runs SaveInterfaceTimers while a story is in progress, and puts lowered volumes
 * back in either case.
 */
#include "game/rules/rules.h"

#include <algorithm>

#include "engine/layouts.h"
#include "engine/log.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/object_names.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/achievements.h"
#include "game/rules/close_ups.h"
#include "game/rules/collections.h"
#include "game/rules/gates.h"
#include "game/rules/map_flags.h"
#include "game/rules/mini_game_frame.h"
#include "game/rules/notes.h"
#include "game/rules/remarks.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"
#include "game/services/effects.h"
#include "game/services/handheld.h"
#include "game/services/hover_glow.h"

namespace game {
namespace {

constexpr double HUD_FADE_TIME = 0.3;
// InterfaceSetVisible goes through this list alone, so a widget that is not in it keeps its own
// visibility.
constexpr WidgetId MAIN_HUD[] = {WidgetId::INVENTORY, WidgetId::BTN_HINT, WidgetId::PET,
                                 WidgetId::BTN_MAP,   WidgetId::BTN_MENU, WidgetId::BTN_GUIDE};

}  // namespace

void Rules::Init() {
  level.cursor.Init();
  level.achievements.AchievementsInit();
  level.collections.Collectibles2Init();
  level.collections.MorphInit();
  level.collections.CollectInit();

  level.level_loader.SetCheaterKeyF(1, {.level = "level1", .startroom = "rm_grove"});
  level.level_loader.SetCheaterKeyF(2, {.level = "level2", .startroom = "rm_ruins"});
  level.level_loader.SetCheaterKeyF(3, {.level = "level3", .startroom = "rm_timsroom3"});
  level.level_loader.SetCheaterKeyF(4, {.level = "levelext", .startroom = "rm_summercastle4"});
  level.profile.Table()["investigation"] = 1;

  level.hover_glow.Init();
  level.gates.Init();
  level.notes.Init();
  level.close_ups.Init();
  // Argument 0 is the text, argument 1 is cut to a whole number, and argument 2 counts as true for
  // anything but 0.
  level.engine.layouts.Define("common_impl.ShowBbt", [this](auto& call) {
    level.remarks.ShowBbt(call.Text(0), static_cast<int>(call.Number(1, 1)), call.Number(2) != 0);
  });

  // Both loads stay below the Define and the Init calls, because the layouts refer to operations
  // by name.
  level.engine.layouts.Load("assets/levels/common/mod_rules");
  level.engine.layouts.Load("assets/levels/common/mod_common_impl");
  level.handheld.Init();
}

// Saves the auto-hide state that the interface reports at this moment; nothing here toggles it.
void Rules::ButtonLockClick() {
  level.profile.SetInventoryAutohide(level.interface.InventoryAutoHideGet());
  level.audio.PlaySfx("aud_inventory_lock_close");
}

void Rules::ButtonMapClick() {
  level.audio.PlaySfx("aud_map_open");
  // Zoom zones and inventory are put away and the map's flags set before ShowMap, so that the map
  // opens on a finished state.
  level.zoom_zones.CloseSubRoomAll();
  level.interface.DeployInvHide();
  level.map_flags.MapSetTask();
  level.interface.ShowMap();
  scene[Effects::SHARED_TIMER].SetActive(false);
}

void Rules::ButtonGuideClick() {
  level.audio.PlaySfx("aud_click_menu");
  scene[Effects::SHARED_TIMER].SetActive(false);
}

void Rules::PanelNotificationClick(const std::string& notification_type) {
  level.engine.log.Write("Notification Panel Clicked. Notification type: " + notification_type);
}

void Rules::InterfaceSetVisible(bool visible) {
  for (const WidgetId id : MAIN_HUD) {
    const Object root = level.interface.WidgetRoot(id);
    // Stopping the alpha track first keeps a fade-out that still runs from dimming a HUD that has
    // just been brought back. Input follows at once, so a widget takes no clicks during the 0.3 of
    // its fade.
    root.Stop(Track::ALPHA).SetAlpha(1).SetInput(visible);
    visible ? root.SetVisible(true) : root.FadeTo(0, HUD_FADE_TIME);
  }
}

void Rules::CheckPrgRules() const {
  const std::vector<GraphRow>& graph = level.level_loader.Plan().progress_names_room;
  for (const GraphRow& row : graph) {
    for (const std::string& need : row.needs) {
      // The search covers the whole graph, so a rule may need one that stands further down. A
      // missing name is logged once for each row that needs it.
      if (std::ranges::find(graph, need, &GraphRow::name) != graph.end()) continue;
      level.engine.log.Write(Format("Error: rule {} does not exist", need));
    }
  }
}

void Rules::ApplicationClose() {
  // SaveInterfaceTimers dereferences the current progress, so it may run only inside this test.
  if (level.progress.Current()) {
    SaveInterfaceTimers();
    level.achievements.KeepPassingTimes();
    // A play that has set a later step done before its own end, as the poker's that brings up the wheel while
    // it still rakes, is saved done with it: a load rebuilds its end.
    for (const std::string& kept : level.level_loader.CompleteNeeds(true))
      level.engine.log.Write(Format("Closed while a step still played: {} is saved done.", kept));
  }
  // Stands outside the test above, since volumes can be lowered while no story is in progress.
  if (level.audio.VolumeFade()) level.audio.VolumeFadingOff();
}

void Rules::SaveInterfaceTimers() {
  const std::string& room = level.room_switcher.GetCurrent();
  const std::string win = "win_" + GetObjectName(room);
  // The skip recharge is kept only while the mini-game of this room has been started and not yet
  // won.
  if (GetObjectPrefix(room) == "mg" && level.progress.IsEventStart(win) && !level.progress.IsEventDone(win)) {
    level.mini_game_frame.SaveRecharge(GetObjectName(room));
    level.engine.log.Write(
        Format("save skip for < {} > =  {}", win, level.interface.RechargeLeft(Recharger::SKIP)));
  }

  const ProgressType story = *level.progress.Current();
  // SetChapter takes a whole Chapter, so the stored one is read first and only its hint timer
  // changed.
  Chapter state = level.profile.GetChapter(story);
  state.hinttimer = level.interface.RechargeLeft(Recharger::HINT);
  level.profile.SetChapter(story, state);
  level.engine.log.Write(Format("Save HINT = {}", state.hinttimer));
}

}  // namespace game
