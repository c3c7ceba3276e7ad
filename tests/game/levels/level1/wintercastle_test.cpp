#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/format.h"
#include "game/levels/level1/cage_lock.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using game::level1::CageLock;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char COURT[] = "rm_wintercastle";

void DoSteps(Player& player, const Names& steps) {
  for (const auto& step : steps) {
    DoStep(player, step);
    player.Look("court-after-" + step);
  }
}

TEST(WinterCastle, TheGriffinIsFreedAndTheCastleOpened) {
  Player player(SavedAfter(CHAPTER_1, {"use_saw", "get_dragonsymbol1"}, "rm_grove"), "level1");
  player.skips_scenes = false;
  PlayThrough(player, "win_entrymg");
  player.Look("court-open");
  EXPECT_TRUE(player.Record("win_entrymg").Get("open_door").IsSet());
  EXPECT_EQ(Shown(player), "bbt_wintercastle_door_open") << "the ring lock ends with a word";

  player.Restart();
  EXPECT_TRUE(player.Sees("spr_wintercastle_open_door"));
  EXPECT_TRUE(player.CanPress("grm_wintercastle_hall"));
  EXPECT_FALSE(player.Exists("gzz_wintercastle_gate"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(WinterCastle, SkippingGrandmothersSceneEndsItOnce) {
  Player player(SavedBefore(CHAPTER_1, "see_grandma_danger", COURT), "level1");
  player.Click("obj_wintercastle_clk_grandma_danger");
  player.Wait(5.5);
  player.Look("court-grandma");
  player.Settle();
  EXPECT_TRUE(player.Done("see_grandma_danger"));
  EXPECT_FALSE(player.Sees("anm_wintercastle_grandma_danger"));

  player.Wait(10);
  EXPECT_FALSE(player.Sees("obj_int_dialog_task"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The medallions dropped on their hollows too soon: the line names what is in the way, as it stands.
TEST(WinterCastle, TheHollowsSayWhatStillStopsTheMedallions) {
  const struct {
    Names done;
    std::string remark;
  } cases[] = {
      {{"see_grandma_danger", "get_dragonsymbol1"}, "bbt_statue_amulet_over_hollows"},
      {{"get_magicamulet", "get_dragonsymbol1", "get_dragonsymbol2"}, "bbt_statue_use_dragonsymbol1"},
  };
  for (const auto& [done, remark] : cases) {
    SCOPED_TRACE(remark);
    Player player(SavedAfter(CHAPTER_1, done, COURT), "level1");
    OpenZone(player, "zz_statue");
    ShowItem(player, "inv_dragonsymbols");
    player.Drag("inv_dragonsymbols", "obj_statue_use_dragonsymbols");
    player.Settle();
    EXPECT_EQ(Shown(player), remark);
    EXPECT_FALSE(player.Done("use_dragonsymbols"));
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

// The griffin wings are mirror images: each offered the other side's hollow says where it belongs, and stays
// in hand.
TEST(WinterCastle, AWingOfferedTheOtherHollowSaysItBelongsOnTheOtherSide) {
  Player player(SavedAfter(CHAPTER_1, {"get_griffinsymbol1", "get_griffinsymbol2"}, COURT), "level1");
  OpenZone(player, "zz_statue");
  for (const auto& [wing, hollow] :
       {std::pair{"griffinsymbol1", "griffinsymbol2"}, {"griffinsymbol2", "griffinsymbol1"}}) {
    SCOPED_TRACE(wing);
    const std::string item = engine::Format("inv_{}", wing);
    ShowItem(player, item);
    EXPECT_EQ(Answer(player, [&] { player.Drag(item, engine::Format("obj_statue_use_{}", hollow)); }),
              engine::Format("bbt_statue_use_{}_refuse_{}", hollow, wing));
    EXPECT_FALSE(player.Done(engine::Format("use_{}", wing)));
    EXPECT_THAT(player.Inventory(), testing::Contains(item));
  }
}

// The leaf at the pole's foot lies beside the gate's shovel; a press on it opens the pole and takes the leaf
// from there, in either width, as a press on a leaf should.
TEST(WinterCastle, TheLeafByThePoleOpensThePoleAndIsTaken) {
  for (const int width : {engine::NARROW_WIDTH, engine::WIDE_WIDTH}) {
    auto options = SavedAfter(CHAPTER_1, {"see_grandma_danger"}, COURT);
    options.width = width;
    Player player(options, "level1");
    player.ClickAt({801, 522});
    player.Settle();
    EXPECT_THAT(player.Zones(), ElementsAre("zz_pole")) << width;
    EXPECT_TRUE(player.Done("get_roadsignpart1")) << width << ": the pressed leaf is left lying";
    EXPECT_THAT(player.Inventory(), testing::Contains("inv_roadsignpart1")) << width;
  }
}

// A remark about one side of the pole goes as the pole turns its other side to the player.
TEST(WinterCastle, WhatIsSaidOfASideOfThePoleGoesWithIt) {
  Player player(SavedAfter(CHAPTER_1, {"see_grandma_danger"}, COURT), "level1");
  OpenZone(player, "zz_pole");
  player.Click("obj_pole_use_timeamulet");
  player.Settle();
  ASSERT_TRUE(player.CanPress("obj_int_blackbartext_transpanent")) << "the door said nothing";
  player.Click("obj_pole_change_1");
  player.Settle();
  EXPECT_TRUE(player.Sees("obj_pole_elements"));
  EXPECT_FALSE(player.CanPress("obj_int_blackbartext_transpanent"));
}

TEST(WinterCastle, TheStatueWaitsForAllThatItHolds) {
  Player player(
      SavedAfter(CHAPTER_1, {"get_griffinsymbol1", "get_griffinsymbol2", "use_dragonsymbols"}, COURT),
      "level1");
  DoSteps(player, {"use_griffinsymbol2", "use_griffinsymbol1", "get_clockpart2"});
  EXPECT_THAT(player.Zones(), ElementsAre("zz_statue"));

  DoSteps(player, {"get_magicsign1"});
  EXPECT_THAT(player.Zones(), IsEmpty());
  player.Restart();
  EXPECT_FALSE(player.Exists("gzz_wintercastle_statue"));
}

TEST(WinterCastle, ThePoleTurnsToWhatIsLeftToDo) {
  Player player(SavedBefore(CHAPTER_1, "use_elementamulet", COURT), "level1");
  Approach(player, "use_elementamulet");
  EXPECT_EQ(HintOf(player, "use_elementamulet").target, "obj_pole_change_2");
  ShowItem(player, "inv_elementamulet");
  player.Drag("inv_elementamulet", "obj_pole_use_elementamulet");
  player.Settle();
  EXPECT_FALSE(player.Done("use_elementamulet")) << "its door is on the far side";

  GoTo(player, COURT);
  ShowItem(player, "inv_elementamulet");
  player.Drag("inv_elementamulet", "gzz_wintercastle_pole");
  player.Settle();
  EXPECT_TRUE(player.Sees("obj_pole_elements"));
  EXPECT_EQ(HintOf(player, "get_pennantpiece1").target, "spr_pole_pennantpiece1");

  DoSteps(player, {"use_elementamulet", "get_magicsign2", "get_pennantpiece1", "get_chestamulet1"});
  EXPECT_TRUE(player.Sees("obj_pole_time"));
  EXPECT_FALSE(player.Exists("obj_pole_arrows"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(WinterCastle, TheCageClosesWithItsLastTreasure) {
  Player player(SavedBefore(CHAPTER_1, "use_coin", COURT), "level1");
  DoSteps(player, {"use_coin", "get_tongs"});
  EXPECT_THAT(player.Zones(), ElementsAre("zz_cage"));
  Collect(player, "spr_cage_collect");
  EXPECT_THAT(player.Zones(), IsEmpty());
  EXPECT_FALSE(player.Exists("gzz_wintercastle_cage"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(WinterCastle, TheTimeDoorLeadsToTheClock) {
  Player player(SavedBefore(CHAPTER_1, "use_timeamulet", COURT), "level1");
  DoStep(player, "use_timeamulet");
  EXPECT_EQ(player.Room(), "mg_superpuzzle1");
  GoTo(player, COURT);
  player.Look("court-late");
  EXPECT_TRUE(player.CanPress("gmg_wintercastle_superpuzzle1"));
  EXPECT_FALSE(player.CanPress("gzz_wintercastle_pole"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The ring lock, solved, ends on a word as the door swings open behind it.
TEST(WinterCastle, TheSolvedRingLockEndsOnAWord) {
  Player player(SavedBefore(CHAPTER_1, "win_entrymg", COURT), "level1");
  std::set<std::string> said;
  player.on_tick = [&] { said.insert(Shown(player)); };
  DoStep(player, "win_entrymg");
  player.Settle();
  player.on_tick = {};
  EXPECT_EQ(player.Room(), COURT);
  EXPECT_TRUE(said.contains("bbt_wintercastle_door_open"));
}

TEST(WinterCastle, APressOutOfTurnBringsTheBarsBack) {
  Player player(SavedBefore(CHAPTER_1, "win_cage", COURT), "level1");
  Approach(player, "win_cage");
  player.Look("cage-at-rest");
  const auto scale = [&](const char* bar) {
    return player.Drive().Object(bar).Get("scale_x").Number().value_or(0);
  };
  const Vec2 aside = player.Center("spr_cage_detail6") + Vec2{0, -120};  // on the plate, above the buttons
  // Pointed at, a button raises what lies across its bars, and only that: the rose bars lie under the long
  // blue bar, both of them.
  player.Drive().Move(player.Center("spr_cage_detail6"));
  EXPECT_GT(scale("spr_cage_metall10"), 1);
  EXPECT_DOUBLE_EQ(scale("spr_cage_metall6"), 1);
  player.Look("cage-pointed");
  player.Drive().Move(aside);
  EXPECT_DOUBLE_EQ(scale("spr_cage_metall10"), 1);
  // Pressed out of turn, it rises once, and the jam ends.
  player.Click("spr_cage_detail6");
  player.Settle();
  EXPECT_FALSE(player.Locked());
  player.Drive().Move(aside);
  EXPECT_DOUBLE_EQ(scale("spr_cage_metall10"), 1);
  for (const int button : {1, 5, 7}) player.Click(engine::Format("spr_cage_detail{}", button));
  player.Settle();
  EXPECT_FALSE(player.Sees("spr_cage_metall10"));
  EXPECT_FALSE(player.CanPress("spr_cage_handl"));

  player.Click("spr_cage_detail3");
  player.Wait(0.3);
  player.Look("cage-jammed");
  EXPECT_LT(player.Drive().Object("spr_cage_metall8").Get("tint").Items().at(1).Number().value_or(1), 0.6)
      << "the jam shows";
  EXPECT_GT(scale("spr_cage_metall6"), 1.1) << "the green bar lying across it shows itself";
  EXPECT_DOUBLE_EQ(scale("spr_cage_metall10"), 1) << "the blue bar over it is drawn back already";
  EXPECT_DOUBLE_EQ(scale("spr_cage_metall7"), 1) << "the teal bar lies under it";
  EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text(), "bbt_cage_jammed");
  player.Settle();
  player.Drive().Move(aside);
  EXPECT_DOUBLE_EQ(scale("spr_cage_metall6"), 1);
  EXPECT_TRUE(player.Sees("spr_cage_metall10"));
  EXPECT_TRUE(player.CanPress("spr_cage_detail1"));
  EXPECT_THAT(player.Record("win_cage").Get("save").Items(), IsEmpty());
}

// A quick hand: a press 0.1 s after the one before counts once that has played, one while a jam throws the
// bars back home, on the board that the jam leaves, and a right one as the bar before still slides.
TEST(WinterCastle, TheCagesPressesInQuickSuccessionEachCount) {
  Player player(SavedBefore(CHAPTER_1, "win_cage", COURT), "level1");
  Approach(player, "win_cage");
  const auto button = [&](int number) { return player.Center(engine::Format("spr_cage_detail{}", number)); };
  for (const int number : {3, 1, 5, 4}) {
    player.ClickAt(button(number));
    player.Wait(0.1);
  }
  player.Settle();
  EXPECT_EQ(player.Record("win_cage").Get("save").ToJson(), "[1,5,4]") << "jammed, and then begun again";
}

// Solved, the lock has nothing left to explain, reset or skip while the door swings, and the heroine says a
// word at the end.
TEST(WinterCastle, TheCagesButtonsGoAsTheHandleIsPulled) {
  Player player(SavedBefore(CHAPTER_1, "win_cage", COURT), "level1");
  Approach(player, "win_cage");
  for (const char* frame_button : {Player::SKIP_BUTTON, Player::RESET_BUTTON}) {
    EXPECT_TRUE(player.Sees(frame_button)) << frame_button;
  }
  for (const int button : {1, 5, 4, 7, 3, 2, 6}) {
    player.Click(engine::Format("spr_cage_detail{}", button));
    player.WaitUntilFree();
  }
  player.Click("spr_cage_handl");
  player.Wait(1);
  player.Look("cage-pulled");
  EXPECT_FALSE(player.Done("win_cage"));
  for (const char* frame_button : {Player::SKIP_BUTTON, Player::RESET_BUTTON, "obj_int_button_info_impl"}) {
    EXPECT_FALSE(player.Sees(frame_button)) << frame_button;
  }
  player.Settle();
  EXPECT_TRUE(player.Done("win_cage"));
  EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text(), "bbt_cage_solved");
}

TEST(CageLock, OnlyTheBeginningOfAnAcceptedOrderIsRestored) {
  for (const char* sound : {"[1]", "[1,5,4]", "[1,5,7,4,3,2,6]"}) {
    EXPECT_EQ(CageLock::Read(*Value::FromJson(sound)).Write(), *Value::FromJson(sound));
  }
  for (const char* damaged : {"null", "7", "[5]", "[1,5,4,4]", "[1,9]", "[1,\"5\"]", "[1,5,4,7,3,2,6,1]"}) {
    EXPECT_THAT(CageLock::Read(*Value::FromJson(damaged)).Pressed(), IsEmpty()) << damaged;
  }
}

}  // namespace
}  // namespace play
