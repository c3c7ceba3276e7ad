#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/chapters.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::Not;

TEST(Grove, TheOpeningLeadsToTheChest) {
  Player player(NewGame(CHAPTER_1, 1), "level1");
  player.Wait(2);
  player.Look("grove-intro");
  PlayThrough(player, "clk_chest");
  player.Look("grove-chest");

  EXPECT_TRUE(player.CanPress("gho_grove_chesthos"));
  EXPECT_THAT(player.Inventory(), ElementsAre("inv_dragonsymbols", "inv_clockpart1"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// While the view closes in on the castle's lit windows, the changeling on its stump, whose stump is then
// below the screen's edge, keeps out of sight, and comes back with the whole grove.
TEST(Grove, TheChangelingKeepsOutOfTheCloseViewOfTheWindows) {
  Player player(NewGame(CHAPTER_1, 1), "level1");
  const auto scale = [&] { return player.Drive().Object("rm_grove").Get("scale_x").Number().value_or(0); };
  ASSERT_TRUE(player.Await([&] { return player.CanPress("obj_grove_clk_actionincastle"); }, 120));
  player.Click("obj_grove_clk_actionincastle");
  ASSERT_TRUE(player.Await([&] { return scale() > 1.7; }));
  EXPECT_FALSE(player.Sees("obj_grove_morph"));
  ASSERT_TRUE(player.Await([&] { return player.Done("see_actionincastle"); }, 60));
  player.Settle();
  EXPECT_EQ(scale(), 1);
  EXPECT_TRUE(player.Sees("obj_grove_morph"));
}

TEST(Grove, TheRoadSignWaitsForTheDragonSymbol) {
  Player player(SavedAfter(CHAPTER_1, {"use_roadsignpart1", "use_roadsignpart2"}, "rm_grove"), "level1");
  DoStep(player, "get_lockpick");
  DoStep(player, "get_gatepart2");
  Collect(player, "spr_roadsign_collect");
  EXPECT_THAT(player.Zones(), ElementsAre("zz_roadsign"));

  DoStep(player, "get_dragonsymbol1");
  EXPECT_THAT(player.Zones(), IsEmpty());
  player.Restart();
  EXPECT_FALSE(player.Exists("gzz_grove_roadsign"));
}

TEST(Grove, TheShovelServesTwiceInEitherOrder) {
  using Order = std::pair<const char*, const char*>;
  for (const auto& [first, second] : {Order{"use_shovel1", "use_shovel2"}, {"use_shovel2", "use_shovel1"}}) {
    Player player(SavedAfter(CHAPTER_1, {"get_shovel"}, "rm_grove"), "level1");
    DoStep(player, first);
    EXPECT_THAT(player.Inventory(), Contains("inv_shovel").Times(1)) << first;
    player.Restart();
    EXPECT_THAT(player.Inventory(), Contains("inv_shovel").Times(1)) << first;

    const Hint dug = HintOf(player, first);
    GoTo(player, dug.room);
    ShowItem(player, "inv_shovel");
    player.Drag("inv_shovel", dug.zz_gate);
    player.Settle();
    EXPECT_THAT(player.Zones(), IsEmpty()) << first;

    DoStep(player, second);
    EXPECT_THAT(player.Inventory(), Not(Contains("inv_shovel"))) << second;
    player.Restart();
    EXPECT_THAT(player.Inventory(), Not(Contains("inv_shovel"))) << second;
  }
}

// Sawn through, the trunk leaves its close-up on the bare road, and a word says that the way is clear.
TEST(Grove, TheSawnLogSaysTheWayIsClear) {
  Player player(SavedBefore(CHAPTER_1, "use_saw", "rm_grove"), "level1");
  player.Settle();
  EXPECT_EQ(AnswerToDrop(player, "inv_saw", player.Center("gzz_grove_log")), "bbt_log_sawn");
  EXPECT_TRUE(player.Done("use_saw"));
}

// The torch lies across the snow; a press on either end of it takes it, the handle as well as the head.
TEST(Grove, TheTorchIsTakenAnywhereOnIt) {
  for (const Vec2 point : {Vec2{740, 600}, Vec2{812, 562}}) {
    Player player(SavedAfter(CHAPTER_1, {"clk_map"}, "rm_grove"), "level1");
    player.ClickAt(point);
    player.Settle();
    EXPECT_TRUE(player.Done("get_torch")) << point.x << "," << point.y;
  }
}

TEST(Grove, TheTorchDoesNotMeltTheDrift) {
  Player player(SavedAfter(CHAPTER_1, {"get_littorch"}, "rm_grove"), "level1");
  OpenZone(player, "zz_skeleton");
  ShowItem(player, "inv_littorch");
  player.Drag("inv_littorch", "obj_skeleton_use_shovel");
  player.Settle();
  EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text(), "bbt_skeleton_use_torch_wrong");
  EXPECT_THAT(player.Inventory(), Contains("inv_littorch"));
}

TEST(Grove, TheSkippedIntroFallsSilentAndEndsOnce) {
  Player player(NewGame(CHAPTER_1, 1), "level1");
  player.Click("obj_int_dialog_video_skip");
  player.Wait(1);
  EXPECT_TRUE(player.Done("see_grove_intro"));
  EXPECT_THAT(player.Drive().Audio().stopped, Contains(EndsWith("aud_intro")));
  EXPECT_TRUE(player.Sees("int_inventory"));

  player.Click("obj_int_blackbartext_transpanent");
  player.Wait(20);  // a second ending would bring the remark back
  EXPECT_FALSE(player.CanPress("obj_int_blackbartext_transpanent"));
}

}  // namespace
}  // namespace play
