// Game modes, hover glows, map markers, diary pages and bonus rooms.
#include <gmock/gmock.h>

#include "engine/cursors.h"
#include "game/kernel/kernel.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/rules/bonus_rooms.h"
#include "game/rules/map_flags.h"
#include "game/rules/sandbox.h"
#include "game/services/cursor.h"
#include "game/services/game_mode_rules.h"
#include "game/services/hover_glow.h"

namespace game {
namespace {

// The switches change while the grove is out of sight, so its objects must take them over on the
// way back in. With sparkle_ho off the gate loses its looks but not its use: it is unseen, yet can
// still be pressed.
TEST(GameModeRules, ARoomCatchesUpWithTheCustomSwitchesWhenItIsNextShown) {
  Sandbox game({.mode = GameMode::CUSTOM});
  game.Go("grm_grove_wintercastle");
  game.Modules().profile.SetCustom({.sparkle_area = true, .sparkle_ho = false});
  game.Modules().game_mode_rules.ApplyProfileMode();
  game.Go("grm_wintercastle_grove");

  EXPECT_TRUE(game.Sees("gzz_grove_log"));
  EXPECT_FALSE(game.Sees("gho_grove_chesthos"));
  EXPECT_TRUE(game.CanPress("gho_grove_chesthos"));
  EXPECT_THAT(game["gfx_grove_chest"]->res, testing::EndsWith("sparkle_empty"));
}

TEST(Cursor, InHardcoreOnlyButtonsChangeIt) {
  for (const GameMode mode : {GameMode::ADVANCED, GameMode::HARDCORE}) {
    Sandbox game({.mode = mode});
    // The apple gets a cursor of its own and the tree is bound as a button, so the two kinds of
    // hover can be told apart in both modes.
    game.Modules().cursor.SetOnHover(game["spr_apple"], CURSOR_GET);
    game.Modules().hover_glow.BindButton(game["obj_tree"], "tree");
    const engine::Cursors& cursors = game.Drive().GetEngine().cursors;

    game.Drive().Move(game.Center("spr_apple"));
    EXPECT_EQ(cursors.Current()->picture,
              mode == GameMode::HARDCORE ? "assets/cursors/cursor" : "assets/cursors/cursor_get");
    game.Drive().Move(game.Center("obj_tree"));
    EXPECT_EQ(cursors.Shown(), CURSOR_HAND);
  }
}

TEST(HoverGlow, AFadeThatReversesHalfwayTakesHalfTheTime) {
  Sandbox game;
  // The glow starts hidden and deaf to input, so it can't take the pointer from the apple it lies
  // over.
  const Object glow =
      game["spr_apple"].Clone("_focus", "rm_grove").SetInput(false).SetAlpha(0).SetVisible(false);
  game.Modules().hover_glow.BindButton(game["spr_apple"], "apple");
  game.Drive().Move(game.Center("spr_apple"));
  game.Wait(0.15);
  // Half the glow after 0.15 means a full fade of about 0.3. Turning back from there needs about
  // 0.15, which the wait of 0.2 below covers; a full-length fade out would still be visible then.
  EXPECT_NEAR(glow->alpha, 0.5, 0.06);
  game.Drive().Move({0, 0});
  game.Wait(0.2);
  EXPECT_FALSE(glow->visible);
}

TEST(MapFlags, MarkTheRoomsWhereAStepCanBeDoneAndThoseWithACoin) {
  Sandbox game({.steps = {{"get_apple", {.room = "rm_grove"}},
                          {"get_pear", {.room = "rm_grove"}},
                          {"get_collect2_obj_1", {.room = "rm_grove"}},
                          {"get_icicle", {.room = "rm_wintercastle"}, {"get_apple"}},
                          {"get_collect2_obj_2", {.room = "rm_wintercastle"}, {"get_apple"}}}});
  // With these two done, the grove keeps get_pear but no coin. The apple also opens get_icicle and
  // the second coin in the winter castle, so that room earns both the light and the coin marker.
  for (const char* step : {"get_collect2_obj_1", "get_apple"}) game.Modules().progress.SetEventDone(step);
  for (const char* room : {"wintercastle", "grove"}) game.Modules().map_flags.VisitMapRoom(room);
  game.Go("int_button_map");
  EXPECT_TRUE(game["spr_map_screen_1_wintercastle_marker_light"]->visible);
  EXPECT_TRUE(game["spr_map_screen_1_grove_marker_light"]->visible) << "work is left where she stands";
  EXPECT_FALSE(game["spr_map_screen_1_grove_marker"]->visible) << "the heroine's own marker is the pin here";
  EXPECT_FALSE(game["spr_map_screen_1_grove_marker_collect2"]->visible);
  EXPECT_TRUE(game["spr_map_screen_1_wintercastle_marker_collect2"]->visible);
}

TEST(MapFlags, TheDiaryOpensAtTheSpreadOfThePageFoundLast) {
  Sandbox game;
  // Each row is the page added, then the highest page so far and the page the diary opens at.
  // Spreads begin on odd pages: page 2 opens at 1, 7 at 7, and 4 at 3. Adding page 4 after 7 moves
  // the opening page back but leaves the highest at 7.
  const std::array<int, 3> pages_with_max_and_current[] = {{2, 2, 1}, {7, 7, 7}, {4, 7, 3}};
  for (const auto& [page, max, current] : pages_with_max_and_current) {
    game.Modules().map_flags.AddPageDiary(page);
    EXPECT_EQ(game.Record("common").Get("diary").Get("max").Int(), max);
    EXPECT_EQ(game.Record("common").Get("diary").Get("current").Int(), current);
  }
}

TEST(BonusRooms, PutTheHudAwayAndBringItBack) {
  Sandbox game;
  game.Modules().bonus_rooms.EnterBonusRm("rm_wintercastle");
  game.Wait(1);
  for (const char* widget : {"int_button_hint", "int_button_menu", "inv_saw"})
    EXPECT_FALSE(game.CanPress(widget));
  // The record still names the room she came from while the bonus room is on show.
  EXPECT_EQ(game.Record("common").Get("currentroom").Text(), "rm_grove");

  game.Modules().bonus_rooms.ExitBonusRm();
  game.Wait(1);
  for (const char* widget : {"int_button_hint", "int_button_menu", "inv_saw"})
    EXPECT_TRUE(game.CanPress(widget));
  // Bringing the HUD back must not turn on widgets that have no use in a plain room, such as the
  // skip button.
  EXPECT_FALSE(game.CanPress("int_button_skip"));
}

}  // namespace
}  // namespace game
