/*
 * Plays level 1 from profiles saved just before a step, and checks what a skipped scene, a climb
 * only begun and a wrong branch leave behind. Each test that plays builds its own Player, so none
 * depends on another; the last one hands saved values straight to the climb's reader.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/level1/branch_climb.h"
#include "support/moves.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

TEST(SummerCastle, ASkippedSceneEndsOnce) {
  Player player(SavedBefore("see_too_hot", "rm_summercastle"), "level1");
  player.Click("obj_summercastle_clk_too_hot");
  player.Wait(2);
  player.Look("summer-too-hot");
  player.Click("obj_int_dialog_video_skip");
  player.Wait(1);
  EXPECT_TRUE(player.Done("see_too_hot"));
  EXPECT_FALSE(player.Sees("anm_summercastle_too_hot"));
  EXPECT_TRUE(player.CanPress("gzz_summercastle_store"));
}

TEST(SummerCastle, AClimbThatIsOnlyBegunDoesNotOpenTheShore) {
  drive::DriverOptions saved = SavedBefore("win_timewarp1", "rm_summercastle");
  (*saved.profile)["progress"]["std"]["win_timewarp1"]["start"] = 1;
  // The start mark is already in the profile here, so the level loads with the climb begun but not
  // won.
  Player player(saved, "level1");
  player.Settle();
  EXPECT_TRUE(player.CanPress("gmg_summercastle_timewarp1"));
  EXPECT_FALSE(player.CanPress("grm_summercastle_shore"));
}

TEST(TimeWarp1, AWrongBranchDropsHerToTheBottom) {
  Player player(SavedBefore("win_timewarp1", "mg_timewarp1"), "level1");
  MakeMove(player, "timewarp1");
  EXPECT_TRUE(player.Sees("anm_timewarp1_static2"));
  EXPECT_FALSE(player.CanPress("obj_int_button_reset_impl"));

  // The one move made above brought static2 into view; this branch brings back static1 and level
  // 1.
  player.Click("srp_timewarp1_light3");
  player.WaitUntilFree();
  EXPECT_TRUE(player.Sees("anm_timewarp1_static1"));
  EXPECT_EQ(player.Record("win_timewarp1").Get("level").Int(), 1);

  Solve(player, "timewarp1");
  player.Settle();
  EXPECT_EQ(player.Room(), "rm_shore");
}

TEST(TimeWarp1, AnImpossibleLevelIsTheFirst) {
  // No value, 0, 3 and text all read as level 1.
  for (const Value& saved : {Value(), Value(0), Value(3), Value("top")}) {
    EXPECT_EQ(game::level1::BranchClimb::Read(saved).CurrentLevel(), 1);
  }
}

}  // namespace
}  // namespace play
