// The frames of hidden-object scenes, puzzles, close-ups and notes.
#include <gmock/gmock.h>

#include "engine/notices.h"
#include "game/interface/frame/interface.h"
#include "game/rules/notes.h"
#include "game/rules/sandbox.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char HINT[] = "int_button_hint";
constexpr char SKIP[] = "int_button_skip";
constexpr char RESET[] = "int_button_reset";
// In seconds, for the casual mode that the sandbox plays unless told otherwise. The tests wait it
// out in halves.
constexpr double CASUAL_SKIP_TIME = 15;

TEST(HoFrame, FindsSurviveAReloadAndTheRewardWaitsForTheWinDialog) {
  Sandbox game;
  game.Go("gho_grove_chesthos");
  game.Go("spr_wolf");
  // Starting the level again builds it from the profile, so the wolf can be missing only because
  // its find was saved.
  game.Drive().Start("level1");
  game.WaitUntilFree();
  EXPECT_EQ(game.Room(), "ho_chesthos");
  EXPECT_FALSE(game.Exists("spr_wolf"));

  game.Go("spr_owl");
  EXPECT_TRUE(game.Done("win_chesthos"));
  // The win is recorded with the last find, but the reward must hold off until the dialog is
  // pressed.
  EXPECT_THAT(game.log.calls, IsEmpty());
  game.Go("int_dialog_ho");
  EXPECT_THAT(game.log.calls, ElementsAre("reward"));
  EXPECT_EQ(game.Room(), "rm_grove");
}

TEST(MiniGameFrame, TheSkipRechargeGoesOnWhereItWasLeft) {
  Sandbox game;
  game.Go("gmg_grove_entrymg");
  EXPECT_FALSE(game.CanPress(HINT));
  // Half of the recharge, 7.5 of 15 seconds, passes in the puzzle before the player leaves it.
  game.Wait(CASUAL_SKIP_TIME / 2);
  game.Go("grm_entrymg_grove");
  EXPECT_TRUE(game.CanPress(HINT));
  EXPECT_FALSE(game.CanPress(SKIP));

  // A full recharge time spent in the grove must not count. Back in the puzzle the skip is still
  // refused, and is ready only after the other 7.5 seconds there.
  game.Wait(CASUAL_SKIP_TIME);
  game.Go("gmg_grove_entrymg");
  game.Go(SKIP);
  EXPECT_EQ(game.Message(), "hnt_not_ready");
  // The press puts the message away, so that the next one reaches the skip button.
  game.ClickAt(engine::FIELD_CENTER);
  game.Wait(CASUAL_SKIP_TIME / 2);
  game.Go(SKIP);
  EXPECT_TRUE(game.Done("win_entrymg"));
  EXPECT_TRUE(game.Record("win_entrymg").Get("skip_clk").IsSet());
}

TEST(MiniGameFrame, TheSkipRechargeIsSavedWhenTheWindowCloses) {
  Sandbox game;
  game.Go("gmg_grove_entrymg");
  game.Wait(CASUAL_SKIP_TIME / 2);
  // This is read before the restart to compare with what closing saves. The record must hold
  // exactly this number, while the new game's clock is already running again and gets a tolerance
  // of 0.1.
  const double left = game.Modules().interface.RechargeLeft(Recharger::SKIP);
  game.Restart();
  EXPECT_EQ(game.Record("win_entrymg").Get("skiptimer").Number(), left);
  EXPECT_NEAR(game.Modules().interface.RechargeLeft(Recharger::SKIP), left, 0.1);
}

TEST(MiniGameFrame, HardcoreHasInfoAndResetButNoSkip) {
  Sandbox game({.mode = GameMode::HARDCORE});
  game.Go("gmg_grove_entrymg");
  game.Go(RESET);
  // The press reaches the puzzle's reset handler with the name of its win step.
  EXPECT_THAT(game.log.calls, ElementsAre("mg_entrymg.Reset(win_entrymg)"));
  game.Go("int_button_info");
  EXPECT_EQ(game.Message(), "ifo_entrymg_2");
  game.ClickAt(engine::FIELD_CENTER);
  // Far longer than the casual recharge, so the refusal that follows comes from the mode and not
  // from the clock.
  game.Wait(100);
  game.Go(SKIP);
  EXPECT_EQ(game.Message(), "str_skip_hardcore");
  EXPECT_FALSE(game.Record("win_entrymg").Has("skip_clk"));
}

TEST(CloseUps, OwnThePuzzleButtonsAndHandOutWhenClosed) {
  Sandbox game;
  game.Go("inv_torch");
  game.Go(RESET);
  game.Go("spr_int_deploy_inv_close");
  // Within a close-up the reset goes to the item's puzzle, and its close button then reports the
  // panel closed.
  EXPECT_THAT(game.log.calls, ElementsAre("items.Reset(win_torch)", "PanelClosed(torch)"));
  EXPECT_FALSE(game.CanPress(RESET));
}

TEST(CloseUps, TakeTheirPuzzlesButtonsAlongHoweverTheyAreClosed) {
  // With the map, the back key only closes the map, and the close-up must have gone when the map
  // opened. Without it, the key closes the close-up itself.
  for (const bool by_map : {true, false}) {
    SCOPED_TRACE(by_map ? "the map button" : "the back key");
    Sandbox game({.facts = {.device = engine::Device::ANDROID}});
    game.Go("inv_torch");
    ASSERT_TRUE(game.CanPress(SKIP));
    if (by_map) game.Go("int_button_map");
    game.Wait(1);
    game.Drive().Key(engine::KEY_BROWSER_BACK);  // closes the map, or else the close-up
    game.Wait(2);
    EXPECT_EQ(game.Modules().interface.GetCurrentInv(), "");
    EXPECT_FALSE(game.CanPress(SKIP));
    EXPECT_TRUE(game.CanPress(HINT));
    // Unlike the close button, neither way reports PanelClosed.
    EXPECT_THAT(game.log.calls, IsEmpty());
  }
}

TEST(Notes, ZoomUpAndBackToTheSamePlaces) {
  Sandbox game;
  game.Go("gzz_grove_log");
  // Taken before the first zoom, while the big note rests at its open place. The second round
  // would show a note that drifts from it.
  const Vec2 open_pos = game["spr_log_note_big"]->pos;
  for (int round = 0; round < 2; ++round) {
    game.Go("spr_log_note");
    EXPECT_FALSE(game.Modules().notes.NoteIsClose());
    EXPECT_EQ(game["spr_log_note_big"]->pos, open_pos);
    // An open note covers the zone, so the things under it take no presses.
    EXPECT_FALSE(game.CanPress("spr_axe"));
    game.Go("spr_log_note_big");
    EXPECT_TRUE(game.Modules().notes.NoteIsClose());
    EXPECT_TRUE(game.Sees("spr_log_note"));
  }

  game.Go("spr_log_note");
  game.Go("int_button_map");  // closes the zone under the open note
  EXPECT_TRUE(game.Modules().notes.NoteIsClose());
}

}  // namespace
}  // namespace game
