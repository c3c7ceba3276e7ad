#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/level1/branch_climb.h"
#include "support/moves.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::IsSupersetOf;

void DoSteps(Player& player, const Names& steps) {
  for (const auto& step : steps) {
    DoStep(player, step);
    player.Look("summer-" + step);
  }
}

TEST(SummerCastle, TheCourtLeadsThroughTheRiftToTheShore) {
  Player player(SavedAfter(CHAPTER_1, {"opn_summercastle", "get_cloth"}, "rm_summercastle"), "level1");
  player.skips_scenes = false;
  DoSteps(player, {"see_too_hot", "get_boxamulet1", "use_cloth", "get_boxamulet2", "get_pruner", "use_pet3",
                   "use_boxamulet2"});
  player.Restart();
  DoSteps(player, {"use_boxamulet1", "get_barrelamulet1", "get_storekey", "get_cartamulet", "use_storekey",
                   "get_scissorspart", "use_scissorspart", "use_cartamulet", "use_tongs2"});
  // The carriage's close-up shuts on the opened trunk, and says that it is to be searched.
  player.Settle();
  EXPECT_THAT(player.Zones(), IsEmpty());
  EXPECT_EQ(Shown(player), "bbt_carriage_trunk_open");
  DoSteps(player, {"win_carthos", "use_file", "get_sharpscissors", "use_sharpscissors", "win_timewarp1"});

  EXPECT_EQ(player.Room(), "rm_shore");
  EXPECT_THAT(player.Inventory(), IsSupersetOf({"inv_cloth", "inv_sharpscissors", "inv_barrelamulet1"}));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(SummerCastle, TheShoresFindsEmptyTheFlowerbedAndTheStore) {
  Player player(SavedAfter(CHAPTER_1, {"get_staramulet", "get_ring", "get_barrelamulet1"}, "rm_summercastle"),
                "level1");
  DoSteps(player, {"use_ring", "get_button2", "use_staramulet", "get_barrelamulet3"});
  Collect(player, "spr_flowerbed_collect");
  EXPECT_THAT(player.Zones(), IsEmpty());
  EXPECT_THAT(player.Misses(), IsEmpty());

  player.Restart();
  player.Settle();
  player.Look("summer-emptied");
  EXPECT_FALSE(player.Exists("gzz_summercastle_flowerbed"));
  EXPECT_FALSE(player.Exists("gzz_summercastle_store"));
  EXPECT_TRUE(player.CanPress("grm_summercastle_shore"));
  EXPECT_THAT(player.Inventory(), Contains("inv_ring"));
}

// The ring stays in the bar after it has cut the store's glass: let go there again, it hears that its work is
// done, not that nothing here wants it.
TEST(SummerCastle, TheRingBroughtBackToTheCutGlassHearsItIsDone) {
  Player player(SavedAfter(CHAPTER_1, {"get_staramulet", "get_ring", "get_barrelamulet1"}, "rm_summercastle"),
                "level1");
  DoStep(player, "use_ring");
  if (player.Zones().empty()) OpenZone(player, "zz_store");
  EXPECT_EQ(AnswerToDrop(player, "inv_ring", player.Center("spr_store_hole")), "bbt_store_use_ring_done");
  EXPECT_THAT(player.Inventory(), Contains("inv_ring"));
}

// What is drawn about the court and the shed answers a press where it is drawn, and the shed's window shows
// that something lies behind its web until the web is wiped.
TEST(SummerCastle, ItsThingsAnswerAndTheShedsWindowGlints) {
  Player player(SavedBefore(CHAPTER_1, "use_cloth", "rm_summercastle"), "level1");
  player.Settle();
  struct Press {
    const char* zone;
    Vec2 at;  // in the room, or from the zone's middle
    const char* says;
  };
  for (const Press press :
       {Press{"", {529, 410}, "bbt_summercastle_door"}, Press{"", {942, 566}, "bbt_summercastle_pedestal"},
        Press{"zz_store", {60, -82}, "bbt_store_horseshoe"},
        Press{"zz_store", {-196, 144}, "bbt_store_barrel"},
        Press{"zz_store", {-128, 168}, "bbt_store_can"}}) {
    if (*press.zone && player.Zones().empty()) OpenZone(player, press.zone);
    const Vec2 at = *press.zone ? player.Center(press.zone) + press.at : press.at;
    EXPECT_EQ(Answer(player, [&] { player.ClickAt(at); }), press.says);
  }
  EXPECT_TRUE(player.Sees("spr_store_glint"));
  DoStep(player, "use_cloth");
  EXPECT_FALSE(player.Exists("spr_store_glint"));
}

TEST(SummerCastle, ASkippedSceneEndsOnce) {
  Player player(SavedBefore(CHAPTER_1, "see_too_hot", "rm_summercastle"), "level1");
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
  drive::DriverOptions saved = SavedBefore(CHAPTER_1, "win_timewarp1", "rm_summercastle");
  (*saved.profile)["progress"]["std"]["win_timewarp1"]["start"] = 1;
  Player player(saved, "level1");
  player.Settle();
  EXPECT_TRUE(player.CanPress("gmg_summercastle_timewarp1"));
  EXPECT_FALSE(player.CanPress("grm_summercastle_shore"));
}

TEST(TimeWarp1, AWrongBranchDropsHerToTheBottom) {
  Player player(SavedBefore(CHAPTER_1, "win_timewarp1", "mg_timewarp1"), "level1");
  MakeMove(player, "timewarp1");
  EXPECT_TRUE(player.Sees("anm_timewarp1_static2"));
  EXPECT_EQ(Shown(player), "bbt_timewarp1_held") << "the leap that held, short of the top, says nothing";
  EXPECT_FALSE(player.CanPress(Player::RESET_BUTTON));

  player.Click("srp_timewarp1_light3");
  player.Wait(0.75);
  player.Look("timewarp1-slip");
  EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text(), "bbt_timewarp1_wrong")
      << "the word waits for the fall to end";
  EXPECT_LT((player.Center("spr_timewarp1_falling2") - player.Center("srp_timewarp1_light3")).Length(), 120);
  player.WaitUntilFree();
  EXPECT_TRUE(player.Sees("anm_timewarp1_static1"));
  EXPECT_EQ(player.Record("win_timewarp1").Get("level").Int(), 1);
  EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text(), "bbt_timewarp1_wrong")
      << "the fall said nothing";
  player.Wait(1);
  player.Look("timewarp1-fallen");

  MakeMove(player, "timewarp1");
  EXPECT_EQ(Shown(player), "bbt_timewarp1_held") << "a leap that holds leaves the slip's word up";
  Solve(player, "timewarp1");
  player.Settle();
  EXPECT_EQ(player.Room(), "rm_shore");
}

// The rift lies under the summer castle: being in it puts her there on the map, and not on the shore, so
// that the map cannot lead past the climb.
TEST(TimeWarp1, TheMapDoesNotLeadPastTheClimb) {
  Player player(SavedBefore(CHAPTER_1, "win_timewarp1", "mg_timewarp1"), "level1");
  player.Settle();
  player.Click("obj_int_button_map_button");
  player.Settle();
  player.Look("timewarp1-map");
  // An unvisited room lies in shadow, out of reach also once the rift's locks come off.
  EXPECT_TRUE(player.Sees("spr_map_screen_1_shore_shadow"));
  EXPECT_FALSE(player.Sees("spr_map_screen_1_shore_unlock"));
  EXPECT_TRUE(player.Sees("spr_map_screen_1_summercastle_unlock"));
}

TEST(TimeWarp1, AnImpossibleLevelIsTheFirst) {
  for (const Value& saved : {Value(), Value(0), Value(3), Value("top")}) {
    EXPECT_EQ(game::level1::BranchClimb::Read(saved).CurrentLevel(), 1);
  }
}

}  // namespace
}  // namespace play
