#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/pointer.h"
#include "support/scene_test.h"
#include "support/story.h"

namespace play {
namespace {

class Study : public SceneTest {
 protected:
  void PointAt(Vec2 point) {
    player.Drive().Move(point);
    player.Wait(0.1);
  }
  void RevealLastTwoRunes() {
    PlayUntil([&] { return !player.Exists(Sprite("hidden3")); });
    const Vec2 under_both = (player.Center(Sprite("hidden4")) + player.Center(Sprite("hidden5"))) / 2;
    PointAt(under_both);
    player.Look(word + "-two-runes");
    player.ClickAt(under_both);
  }
};

PLAY_IN_STORY_AND_REPLAY(Study, "magichos");

// A coin let go anywhere on the purse's leather goes in: its flank, its belly, its middle.
TEST_P(Study, ACoinGoesInWhereverItIsLetGoOnThePurse) {
  const Vec2 purse = player.Center(Sprite("bag_over"));
  const Vec2 spots[] = {{-24, 4}, {0, 12}, {28, 20}};
  for (int coin = 1; coin <= 3; ++coin) {
    player.DragTo(Numbered("coin", coin), purse + spots[coin - 1]);
    player.Settle();
    EXPECT_FALSE(player.Sees(Numbered("coin", coin) + "_shadow")) << "coin " << coin;
  }
  EXPECT_TRUE(player.CanPress(Sprite("bag")));
}

TEST_P(Study, ACoinDroppedBesideThePurseGoesBack) {
  const Vec2 home = player.Center(Sprite("coin1"));
  player.DragTo(Sprite("coin1"), home + Vec2{0, -150});
  player.Settle();
  EXPECT_EQ(player.Center(Sprite("coin1")), home);
  EXPECT_TRUE(player.Sees(Sprite("coin1_shadow")));
  EXPECT_FALSE(player.CanPress(Sprite("bag")));
  EXPECT_FALSE(player.CanPress(Sprite("loupe")));
}

// Its remark is about coins that are missing, and it goes once one comes back: it does not stay up over the
// runes and the casket.
TEST_P(Study, WhatThePurseSaidOfItsCoinsGoesWithTheirReturn) {
  for (int coin = 1; coin <= 3; ++coin) {
    EXPECT_THAT(RemarkOn(player, Name("obj", "use_coin")), testing::StartsWith("bbt_magichos_use_coin"));
    player.Drag(Numbered("coin", coin), Name("obj", "use_coin"));
    player.Settle();
    EXPECT_EQ(Shown(player), "") << "after coin " << coin;
  }
}

TEST_P(Study, TheLastTwoRunesRevealedTogetherOpenTheCasketForGood) {
  RevealLastTwoRunes();
  player.Settle();
  EXPECT_TRUE(player.CanPress(Sprite("forcesign")));

  Restart();
  player.Look(word + "-open");
  EXPECT_TRUE(player.Sees(Sprite("forcesign")));
  EXPECT_FALSE(player.Exists(Sprite("loupe_drag")));
  player.Click(Sprite("forcesign"));
  player.Settle();
  EXPECT_EQ(player.Room(), WonRoom("rm_hall"));
  EXPECT_THAT(player.Inventory(), testing::Contains("inv_forcesign").Times(InStory() ? 1 : 0));
}

TEST_P(Study, ClosingTheGameWhileTheCasketOpensLosesNothing) {
  RevealLastTwoRunes();
  ASSERT_TRUE(player.Await([&] { return !player.Exists(Sprite("hidden5")); }));
  ASSERT_TRUE(player.Locked());

  Restart();
  EXPECT_TRUE(player.CanPress(Sprite("forcesign")));
}

// The glass is where the pointer is, and it finds only what it shows: a rune under its handle stays hidden.
TEST_P(Study, TheGlassFindsARuneWhereItIsDrawn) {
  PlayUntil([&] { return player.Sees(Sprite("loupe_drag")); });
  const Vec2 rune = player.Center(Sprite("hidden1"));
  PointAt(rune - Vec2{0, 110});
  const Vec2 drawn = player.Center(Sprite("loupe_drag")) - player.Drive().GetEngine().pointer.Position();
  EXPECT_LT(std::abs(drawn.y), 60) << "the magnifier is drawn away from the pointer";
  player.ClickAt(rune - Vec2{0, 110});
  player.Settle();
  EXPECT_TRUE(player.Exists(Sprite("hidden1"))) << "found under the handle";
  PointAt(rune);
  player.ClickAt(rune);
  player.Settle();
  EXPECT_FALSE(player.Exists(Sprite("hidden1")));
}

// A hand that moves the glass onto a rune and presses at once, with no pause on the way, finds it; so does
// the next press, 0.1 s later, while the rune before still shows.
TEST_P(Study, APressAsTheGlassArrivesFindsTheRune) {
  PlayUntil([&] { return player.Sees(Sprite("loupe_drag")); });
  for (const int rune : {1, 2, 3}) {
    player.ClickAt(player.Center(Sprite(engine::Format("hidden{}", rune))));
    player.Wait(0.1);
  }
  player.Settle();
  for (const int rune : {1, 2, 3})
    EXPECT_FALSE(player.Exists(Sprite(engine::Format("hidden{}", rune)))) << rune;
}

TEST_P(Study, TheMagnifierIsPutAwayOverItsGate) {
  PlayUntil([&] { return player.Sees(Sprite("loupe_drag")); });
  const Vec2 gate = player.Center(InStory() ? "grm_magichos_hall" : Name("obj", "loupe_gate"));
  PointAt(gate);
  EXPECT_FALSE(player.Sees(Sprite("loupe_drag")));
  if (!InStory()) return;
  player.ClickAt(gate);
  player.Settle();
  EXPECT_EQ(player.Room(), "rm_hall");
}

}  // namespace
}  // namespace play
