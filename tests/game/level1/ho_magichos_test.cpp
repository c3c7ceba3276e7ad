/*
 * Plays the study's scene with its purse, magnifier and hidden runes, from the drag of the first
 * coin to the opened casket. The tests move the game on with MakeMove until a condition holds,
 * then act by hand at the moment that matters, and some restart there to see what was saved.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/moves.h"
#include "support/saved_game.h"

namespace play {
namespace {

class Study : public testing::Test {
 protected:
  // The player is a member and so is already built from the save when this body runs. Each test
  // begins in a scene at rest.
  Study() { player.Settle(); }

  void PlayUntil(const std::function<bool()>& reached) {
    for (int moves = 0; !reached(); ++moves) {
      // Thirty moves are the limit, so a scene that is stuck ends the test instead of looping.
      if (moves == 30) player.GiveUp("the scene does not get there");
      MakeMove(player, "magichos");
    }
  }
  void PointAt(Vec2 point) {
    player.Drive().Move(point);
    player.Wait(0.1);
  }
  void RevealLastTwoRunes() {
    PlayUntil([&] { return !player.Exists("spr_magichos_hidden3"); });
    // The point lies midway between the last two runes and 100 lower, from where a single click
    // reveals both.
    const Vec2 under_both =
        (player.Center("spr_magichos_hidden4") + player.Center("spr_magichos_hidden5")) / 2 + Vec2{0, 100};
    PointAt(under_both);
    player.Look("magichos-two-runes");
    player.ClickAt(under_both);
  }

  Player player{SavedBefore("win_magichos", "ho_magichos"), "level1"};
};

TEST_F(Study, ACoinDroppedBesideThePurseGoesBack) {
  const Vec2 home = player.Center("spr_magichos_coin1");
  player.DragTo("spr_magichos_coin1", home + Vec2{0, -150});
  player.Settle();
  // The coin must return to the very spot it came from, and neither purse nor magnifier may have
  // become usable.
  EXPECT_EQ(player.Center("spr_magichos_coin1"), home);
  EXPECT_TRUE(player.Sees("spr_magichos_coin1_shadow"));
  EXPECT_FALSE(player.CanPress("spr_magichos_bag"));
  EXPECT_FALSE(player.CanPress("spr_magichos_loupe"));
}

TEST_F(Study, TheLastTwoRunesRevealedTogetherOpenTheCasketForGood) {
  RevealLastTwoRunes();
  player.Settle();
  EXPECT_TRUE(player.CanPress("spr_magichos_forcesign"));

  player.Restart();
  player.Settle();
  player.Look("magichos-open");
  EXPECT_TRUE(player.Sees("spr_magichos_forcesign"));
  EXPECT_FALSE(player.Exists("spr_magichos_loupe_drag"));
  player.Click("spr_magichos_forcesign");
  player.Settle();
  EXPECT_THAT(player.Inventory(), testing::Contains("inv_forcesign"));
}

TEST_F(Study, ClosingTheGameWhileTheCasketOpensLosesNothing) {
  RevealLastTwoRunes();
  ASSERT_TRUE(player.Await([&] { return !player.Exists("spr_magichos_hidden5"); }));
  // The last rune is gone but input is still locked, so the restart falls inside the opening of
  // the casket.
  ASSERT_TRUE(player.Locked());

  player.Restart();
  player.Settle();
  EXPECT_TRUE(player.CanPress("spr_magichos_forcesign"));
}

TEST_F(Study, TheMagnifierIsPutAwayOverTheExit) {
  PlayUntil([&] { return player.Sees("spr_magichos_loupe_drag"); });
  const Vec2 exit = player.Center("grm_magichos_hall");
  // The magnifier is carried to the exit before the click, so the click is made with it in hand
  // and must still reach the way out.
  PointAt(exit);
  player.ClickAt(exit);
  player.Settle();
  EXPECT_EQ(player.Room(), "rm_hall");
}

}  // namespace
}  // namespace play
