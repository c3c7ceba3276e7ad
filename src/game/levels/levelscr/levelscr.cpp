/*
 * Defines the level that plays one chosen scene again. The REPLAYS table drives everything:
 * AddLevelScr registers a room for each entry that has a factory, and Plan derives the level's
 * rooms and progress steps from the same entries. When the level starts, LevelScr first checks
 * whether the chosen replay has anything to show, and either returns to the menu or adds the
 * widgets and loads the plan.
 */
#include "game/levels/levelscr/levelscr.h"

#include <algorithm>

#include "engine/profile_store.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/kernel.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/profile.h"
#include "game/kernel/room_switcher.h"
#include "game/levels/level1/rooms.h"
#include "game/levels/level2/rooms.h"
#include "game/levels/level3/rooms.h"
#include "game/levels/levelext/rooms.h"
#include "game/puzzle/variant.h"
#include "game/services/game_mode_rules.h"

namespace game {
namespace {

// An entry without a factory still puts its room and steps into the plan, but no room is
// registered for it, so NothingToPlay has to turn the player back before the level loads.
struct Replay {
  const char* scene;             // in the story
  PuzzleFactory make = nullptr;  // null: its chapter is not made yet
};

// The scene names must agree with the two lists in replay_book.cpp, which builds the same
// "<scene>_scr" room names. The prefix matters too: "ho_" gives a scene an opening step and the
// hint button.
const Replay REPLAYS[] = {
    {"ho_carthos", level1::MakeCartHos},
    {"ho_chesthos", level1::MakeChestHos},
    {"ho_magichos", level1::MakeMagicHos},
    {"ho_picturehos", level1::MakePictureHos},
    {"ho_basreliefhos", level3::MakeBasreliefHos},
    {"ho_checkpassge", level3::MakeCheckPassge},
    {"ho_chesthos3", level3::MakeChestHos3},
    {"ho_fieldremoval", level2::MakeFieldRemoval},
    {"ho_rescue", level3::MakeRescue},
    {"ho_statue", level2::MakeStatueHos},
    {"ho_holdroom", level2::MakeHoldRoom},
    {"ho_tentroom", level2::MakeTentRoom},
    {"ho_acquarium", levelext::MakeAcquarium},
    {"ho_alchemical", levelext::MakeAlchemical},
    {"ho_arborho", levelext::MakeArborHo},
    {"ho_miracletree", levelext::MakeMiracleTree},
    {"mg_defence", level3::MakeDefence},
    {"mg_doorroom", level2::MakeDoorRoom},
    {"mg_entrymg", level1::MakeEntryMg},
    {"mg_finalmg", level1::MakeFinalMg},
    {"mg_gratemg", level3::MakeGrateMg},
    {"mg_magicmg", level3::MakeMagicMg},
    {"mg_storageroom", level2::MakeStorageRoom},
    {"mg_superflight", level2::MakeSuperFlight},
    {"mg_shooter", levelext::MakeShooter},
    {"mg_rootroom", levelext::MakeRootRoom},
    {"mg_hatchroom", levelext::MakeHatchRoom},
    {"mg_superpuzzle1", level1::MakeSuperPuzzle1},
};

const HudTable HUD{{
    {WidgetId::PAUSE, 10000000},
    {WidgetId::BTN_INFO, 12},
    {WidgetId::BTN_RESET, 12},
    {WidgetId::TASK_PANEL, 11},
    {WidgetId::EFFECTS, 13},
    {WidgetId::DIALOG_HO, 16},
    {WidgetId::BTN_LOCK},
    {WidgetId::LOCK},
    {WidgetId::BTN_GUIDE, 13},
    {WidgetId::STRATEGY_GUIDE, 20},
    {WidgetId::FRAME_SUBROOM, 8},
    {WidgetId::POPUP},
    // Before the text dialog, which answers the help's refused skip and must lie in front of it.
    {WidgetId::PUZZLE_HELP, 13},
    {WidgetId::DIALOG},
    {WidgetId::BLACK_BAR_TEXT, 1500},
    {WidgetId::WINDOW},
    {WidgetId::PANEL_NOTIFICATION},
    {WidgetId::CHANGE_DIFFICULT, 0},
    {WidgetId::ACHIEVEMENTS, 25},
}};

std::string RoomOf(const Replay& replay) { return Format("{}_scr", replay.scene); }

// The steps are the "opn_" ones of the "ho_" rooms, followed by a "win_" step for every room.
// NothingToPlay and ReplayBook::NoteWins build the same keys from the room name, so a change to
// the naming has to be made in all three.
LevelPlan Plan() {
  LevelPlan plan{.name = "levelscr",
                 .type = ProgressType::SCR,
                 .start_room = "ho_carthos_scr",
                 .menu_moduls = {"rm_credits", "rm_achievements"},
                 .hud = HUD};
  for (const Replay& replay : REPLAYS) plan.room_names.push_back(RoomOf(replay));
  for (const auto& room : plan.room_names) {
    if (room.starts_with("ho_")) plan.progress_names_room.push_back({"opn_" + GetObjectName(room)});
  }
  for (const auto& room : plan.room_names) plan.progress_names_room.push_back({"win_" + GetObjectName(room)});
  return plan;
}

class LevelScr : public LevelModule {
 public:
  using LevelModule::LevelModule;

  void Start(const std::optional<std::string>& param) override {
    // Checked before any widget is added or room loaded, so that a player who is sent straight
    // back leaves no half-built level behind.
    if (NothingToPlay()) return level.kernel.LevelSwitch(MENU_LEVEL, FROM_REPLAY);
    const LevelPlan plan = Plan();
    level.interface.WidgetsAdd(plan.hud);
    // A failed load ends the start here, because the steps below need a current room.
    if (!level.level_loader.LevelLoad(plan, param)) return;
    level.game_mode_rules.UpdatePerformanceMode();
    // Which room is current is known only after the load, so the hint button cannot be part of the
    // fixed HUD table. Mini-games do not get it.
    if (level.room_switcher.GetCurrent().starts_with("ho_"))
      level.interface.WidgetAdd(WidgetId::BTN_HINT, 12);
  }

 private:
  // The mystery room offers every replay, also those of chapters that are still to come. A replay saved as
  // won, as when the game was closed while its win played, has nothing left to show: the mystery room notes
  // the win.
  bool NothingToPlay() const {
    // Without a loaded profile there is no saved choice to judge, so the level starts as usual.
    if (level.engine.profiles.Load() != engine::ProfileLoad::LOADED) return false;
    const auto chosen = level.profile.GetChapter(ProgressType::SCR).currentroom;
    const auto replay =
        std::ranges::find_if(REPLAYS, [&](const Replay& one) { return RoomOf(one) == chosen; });
    // A saved room that matches no replay is no reason to turn back; LevelLoad deals with it.
    if (replay == std::end(REPLAYS)) return false;
    const Value& won =
        level.profile.ProgressSet(ProgressType::SCR).Get("win_" + GetObjectName(RoomOf(*replay)));
    return !replay->make || won.Get("done").IsSet();
  }
};

}  // namespace

// Rooms are registered only where a factory exists, while the progress steps cover the whole
// table, just as the plan does.
void AddLevelScr(Catalogue& catalogue) {
  for (const Replay& replay : REPLAYS) {
    if (replay.make) catalogue.rooms[RoomOf(replay)] = AsReplay(replay.make);
  }
  catalogue.AddSteps(ProgressType::SCR, Plan().progress_names_room);
  catalogue.levels["levelscr"] = [](Level& level) { return std::make_unique<LevelScr>(level); };
}

}  // namespace game
