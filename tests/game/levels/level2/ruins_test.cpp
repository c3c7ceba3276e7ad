#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/interface/frame/interface.h"
#include "game/kernel/game.h"
#include "game/kernel/level.h"
#include "game/levels/level2/chapter2.h"
#include "support/chapters.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::EndsWith;
using testing::IsEmpty;
using testing::Not;

const Names CARRIED_OVER{"inv_ring_2", "inv_sharpscissors_2", "inv_duster", "inv_file_2", "inv_ballamulet_2"};

TEST(Ruins, TheChapterOpensInTheRuinsAndLeadsToTheTent) {
  for (const bool collectors : {true, false}) {
    SCOPED_TRACE(collectors ? "collector's edition" : "standard edition");
    drive::DriverOptions options = NewGame(CHAPTER_2, 1);
    options.facts.collectors_edition = collectors;
    Player player(options, "level2");
    player.Wait(2);
    player.Look("ruins-start");
    EXPECT_EQ(player.Room(), "rm_ruins");
    EXPECT_THAT(player.Inventory(), ElementsAreArray(CARRIED_OVER));
    EXPECT_EQ(player.Record("common").Get("diary").Get("max").Int(), 7);
    EXPECT_TRUE(player.Sees("int_pet"));
    EXPECT_EQ(player.Exists("spr_ruins_collect_item"), collectors);

    PlayThrough(player, "use_sharpscissors_2");
    Approach(player, "use_lumbermansamulet1");
    player.Look("tent-board-empty");
    PlayThrough(player, "use_lumbermansamulet3");
    player.Look("ruins-tent-gate");
    EXPECT_TRUE(player.CanPress("gho_ruins_tentroom"));
    EXPECT_FALSE(player.Exists("gzz_ruins_tent"));
    EXPECT_FALSE(player.Exists("anm_ruins_pers"));
    EXPECT_EQ(player.Record("common").Get("diary").Get("max").Int(), 8);
    EXPECT_EQ(player.Record("task_current").Text(), "next_island");
    EXPECT_THAT(player.Inventory(), ElementsAre("inv_ring_2", "inv_duster", "inv_file_2", "inv_ballamulet_2",
                                                "inv_storagesign1", "inv_captainstalisman", "inv_gear1"));
    EXPECT_THAT(player.Misses(), IsEmpty());

    player.Restart();
    EXPECT_TRUE(player.CanPress("gho_ruins_tentroom"));
    EXPECT_FALSE(player.Exists("obj_ruins_clk_granny"));
    EXPECT_THAT(player.Inventory(), Contains("inv_gear1").Times(1));
  }
}

TEST(Ruins, ChapterOnesLastSpellLandsTheHeroineHere) {
  Player player(SavedBefore(CHAPTER_1, CHAPTER_1.last_step, "mg_finalmg"), "level1");
  DoStep(player, CHAPTER_1.last_step);
  ASSERT_TRUE(player.Await([&player] { return player.Level() == "level2"; }, 60));
  player.Settle();
  EXPECT_EQ(player.Room(), "rm_ruins");
  EXPECT_THAT(player.Inventory(), ElementsAreArray(CARRIED_OVER));
  EXPECT_TRUE(player.Done("beg_level2"));
}

// The skull may drop off the tent pole when the flap is open, but only once in a level's run; lying on the
// ground, it no longer says that it hangs by its string.
TEST(Ruins, TheSkullFallsOnceAtMostAndThenSaysItFell) {
  Player player(SavedAfter(CHAPTER_2, {"use_sharpscissors_2"}, "rm_ruins"), "level2");
  for (int opening = 0; opening < 12; ++opening) {
    OpenZone(player, "zz_tent");
    player.Settle();
    player.Click("obj_int_frame_subroom_button_zz_tent");
    player.Settle();
  }
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_fall_bone"), 1);
  OpenZone(player, "zz_tent");
  player.Settle();
  player.Click("obj_tent_skull");
  EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text(), "bbt_tent_skull_fallen");
}

TEST(Ruins, GrandmothersWarningIsHeardOutAndHerAbductionWatched) {
  Player player(NewGame(CHAPTER_2, 1), "level2");
  player.skips_scenes = false;
  player.Wait(2);
  player.Click("obj_ruins_clk_granny");
  player.Settle();
  const auto& audio = player.Drive().Audio();
  EXPECT_TRUE(player.Done("see_granny"));
  EXPECT_EQ(audio.TimesPlayed("aud_granny_3_voc"), 1);
  EXPECT_EQ(audio.TimesPlayed("aud_ruins_audaciouskidnapping"), 1);
  EXPECT_THAT(audio.stopped, Not(Contains(EndsWith("aud_ruins_audaciouskidnapping"))));
  EXPECT_EQ(audio.TimesPlayed("aud_danger1_mus"), 1);
  EXPECT_EQ(player.Record("task_current").Text(), "next_island");
  EXPECT_FALSE(player.Exists("anm_ruins_pers"));
}

// The zodiac sign's banner cannot take the player away from Grandmother in the middle of her warning.
TEST(Ruins, TheSignsBannerWaitsForTheConversationToEnd) {
  Player player(NewGame(CHAPTER_2, 1), "level2");
  player.skips_scenes = false;
  player.Wait(2);
  player.Click("spr_ruins_collect_item");
  player.Click("obj_ruins_clk_granny");
  player.Wait(1);
  ASSERT_TRUE(player.Sees("obj_int_dialog_character"));
  // It gives way to the talk, which it would cover, and no press on it leads out of the room meanwhile.
  EXPECT_FALSE(player.CanPress("obj_int_button_collectibles_button"));
  EXPECT_EQ(player.Room(), "rm_ruins");
  bool back = false;
  player.on_tick = [&] {
    back = back || (!player.Sees("obj_int_dialog_character") && player.Sees("obj_int_button_collectibles"));
  };
  player.Settle();
  player.Wait(8);
  player.on_tick = {};
  EXPECT_TRUE(back) << "it comes back once the talk is over";
}

// The board counts the amulets already in it, whichever they were.
TEST(Ruins, TheLumbermensBoardSaysHowManyHollowsAreLeft) {
  Player player(SavedAfter(CHAPTER_2, {"get_lumbermansamulet2", "get_lumbermansamulet3"}, "rm_ruins"),
                "level2");
  const auto remark = [&player] {
    player.Click("obj_tent_use_lumbermansamulets");
    player.Wait(0.5);
    return player.Drive().Object("txt_int_blackbartext").Get("text").Text();
  };
  OpenZone(player, "zz_tent");
  EXPECT_EQ(remark(), "bbt_tent_use_lumbermansamulet1");
  DoStep(player, "use_lumbermansamulet3");
  OpenZone(player, "zz_tent");
  EXPECT_EQ(remark(), "bbt_tent_use_lumbermansamulet2");
  DoStep(player, "use_lumbermansamulet2");
  OpenZone(player, "zz_tent");
  EXPECT_EQ(remark(), "bbt_tent_use_lumbermansamulet3");
  EXPECT_FALSE(player.CanPress("gho_ruins_tentroom"));
}

// What a place says tells the player what it waits for: the amulets for the laces to be cut, the pot for
// the key once the fire burns under it.
TEST(Ruins, ThePlacesSayWhatTheyWaitFor) {
  // Whichever amulet comes first: the three share the board.
  for (const char* amulet : {"inv_lumbermansamulet1", "inv_lumbermansamulet2"}) {
    Player player(SavedAfter(CHAPTER_2, {"get_lumbermansamulet1", "get_lumbermansamulet2"}, "rm_ruins"),
                  "level2");
    OpenZone(player, "zz_tent");
    ShowItem(player, amulet);
    player.Drag(amulet, "obj_tent_use_lumbermansamulets");
    player.Settle();
    EXPECT_EQ(Shown(player), "bbt_tent_use_lumbermansamulets_wrong") << amulet;
    EXPECT_THAT(player.Inventory(), Contains(amulet));
  }
  Player player(SavedAfter(CHAPTER_2,
                           {"get_pitchforkhead", "get_storagesign2", "get_keyinresin", "get_planks",
                            "win_holdroom", "get_lumbermansamulet1"},
                           "rm_ruins"),
                "level2");
  const auto pot = [&player] {
    OpenZone(player, "zz_campfire");
    player.Click("obj_campfire_use_keyinresin");
    player.Settle();
    const std::string remark = Shown(player);
    player.CloseZones();
    return remark;
  };
  EXPECT_EQ(pot(), "bbt_campfire_use_keyinresin");
  // The bellows before the boards hear that the embers want wood first; lit, the fire says what it is for.
  EXPECT_EQ(RemarkOnDrop(player, "zz_campfire", "inv_bellows", "obj_campfire_use_planks"),
            "bbt_campfire_use_planks_refuse_bellows");
  EXPECT_THAT(player.Inventory(), Contains("inv_bellows"));
  player.CloseZones();
  for (const char* step : {"use_planks", "use_bellows"}) DoStep(player, step);
  player.Settle();
  EXPECT_EQ(Shown(player), "bbt_campfire_lit");
  EXPECT_EQ(pot(), "bbt_campfire_use_keyinresin2");
}

// The shears cut the tent's laces with a word, not in silence.
TEST(Ruins, TheShearsSayThatTheLacesAreCut) {
  Player player(SavedAfter(CHAPTER_2, {"get_lumbermansamulet1"}, "rm_ruins"), "level2");
  DoStep(player, "use_sharpscissors_2");
  player.Settle();
  EXPECT_EQ(Shown(player), "bbt_tent_laces_cut");
}

// Let go where nothing wants it, the crystal amulet, which nothing in the chapter calls for, says so in its
// own words, while an item that has a use ahead hears one of the heroine's plain refusals.

TEST(Ruins, TheCrystalAmuletSaysThatNothingHereCallsForIt) {
  Player player(SavedAfter(CHAPTER_2, {"get_lumbermansamulet1"}, "rm_ruins"), "level2");
  player.Settle();
  const Vec2 sky{512, 40};
  ASSERT_EQ(player.Drive().GetEngine().scene.Pick(sky), "") << "something lies in the sky";
  for (const auto& [item, said] : {std::pair("inv_ballamulet_2", "bbt_refuse_kept_ballamulet_2"),
                                   std::pair("inv_duster", "bbt_refuse_")}) {
    ShowItem(player, item);
    EXPECT_THAT(Answer(player, [&] { player.DragTo(item, sky); }), testing::StartsWith(said)) << item;
    EXPECT_THAT(player.Inventory(), Contains(item));
  }
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The standing stone among the pines and the blocks fallen from the ruins answer a press, all over them.
TEST(Ruins, TheStandingStoneAndTheFallenBlocksSayWhatTheyAre) {
  Player player(SavedAfter(CHAPTER_2, {"use_sharpscissors_2"}, "rm_ruins"), "level2");
  player.Settle();
  for (const auto& [at, said] :
       {std::pair{Vec2{-11, 240}, "bbt_ruins_standingstone"},
        std::pair{Vec2{-11, 330}, "bbt_ruins_standingstone"}, std::pair{Vec2{87, 452}, "bbt_ruins_blocks"},
        std::pair{Vec2{724, 437}, "bbt_ruins_blocks"}}) {
    EXPECT_EQ(Answer(player, [&] { player.ClickAt(at); }), said) << at.x << " " << at.y;
  }
}

// The tent whose scene is won says so at a press on it, drawn as it is, instead of nothing.
TEST(Ruins, TheEmptiedTentSaysItHasGivenAll) {
  Player player(SavedAfter(CHAPTER_2, {"win_tentroom", "get_carrot", "get_gear1"}, "rm_ruins"), "level2");
  player.Settle();
  EXPECT_FALSE(player.Exists("gho_ruins_tentroom"));
  EXPECT_FALSE(player.Exists("gzz_ruins_tent"));
  EXPECT_EQ(Answer(player, [&] { player.ClickAt(player.Center("spr_ruins_tent_open2")); }),
            "bbt_ruins_tent_done");
  EXPECT_EQ(player.Room(), "rm_ruins");
}

// Fed, the rabbit sits aside over its carrot, as its line says, and the amulet lies where it sat; the room
// shows it so too.
TEST(Ruins, TheFedRabbitSitsAsideOverItsCarrot) {
  Player player(SavedAfter(CHAPTER_2, {"get_carrot", "get_lumbermansamulet1"}, "rm_ruins"), "level2");
  const double room_sat_at = player.Center("spr_ruins_hole_rabbit").x;
  OpenZone(player, "zz_hole");
  const double sat_at = player.Center("anm_hole_rabbit").x;
  EXPECT_FALSE(player.Sees("spr_hole_carrot"));
  EXPECT_FALSE(player.Sees("spr_ruins_hole_carrot"));
  DoStep(player, "use_carrot");
  EXPECT_EQ(Shown(player), "bbt_hole_rabbit_fed");
  const auto fed = [&player, sat_at] {
    EXPECT_TRUE(player.Sees("spr_hole_carrot"));
    EXPECT_TRUE(player.CanPress("spr_hole_lumbermansamulet3"));
    EXPECT_LT(player.Center("anm_hole_rabbit").x, sat_at - 80);
  };
  const auto fed_in_room = [&player, room_sat_at] {
    EXPECT_TRUE(player.Sees("spr_ruins_hole_carrot"));
    EXPECT_GT(player.Center("spr_ruins_hole_rabbit").x, room_sat_at + 20) << "off the amulet";
  };
  fed();
  player.Look("hole-rabbit-fed");
  player.CloseZones();
  fed_in_room();
  player.Restart();
  fed_in_room();
  OpenZone(player, "zz_hole");
  fed();
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// A gate takes the griffin only while there is work for it behind: none at the edge once the amulet is
// fetched, none at the campfire before the rope is tied.
TEST(Ruins, TheGriffinIsSentOnlyWhereItHasWork) {
  Player player(SavedAfter(CHAPTER_2, {"get_lumbermansamulet2"}, "rm_ruins"), "level2");
  const std::string griffin = HintOf(player, "use_pet5").item;
  for (const char* gate : {"gzz_ruins_edge", "gzz_ruins_campfire"}) {
    player.Drag(griffin, gate);
    player.Settle();
    EXPECT_THAT(player.Zones(), IsEmpty()) << gate;
  }
  EXPECT_FALSE(player.Done("use_pet6"));
}

TEST(Ruins, TheSharpAxeFellsTheTreeIntoABridge) {
  Player player(SavedAfter(CHAPTER_2, {"get_sharpaxe", "get_lumbermansamulet2"}, "rm_ruins"), "level2");
  EXPECT_FALSE(player.CanPress("grm_ruins_pier"));
  // What the tree said of a wrong item goes once the right one fells it.
  OpenZone(player, "zz_edge");
  ShowItem(player, "inv_duster");
  player.Drag("inv_duster", "obj_edge_use_sharpaxe");
  player.Settle();
  EXPECT_EQ(Shown(player), "bbt_edge_use_sharpaxe_refuse");
  DoStep(player, "use_sharpaxe");
  EXPECT_NE(Shown(player), "bbt_edge_use_sharpaxe_refuse");
  player.Look("ruins-bridge");
  EXPECT_TRUE(player.CanPress("grm_ruins_pier"));
  EXPECT_FALSE(player.Exists("gzz_ruins_edge"));
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_sharpaxe")));
  player.Restart();
  EXPECT_TRUE(player.CanPress("grm_ruins_pier"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The griffin fetches two things at once, each of which is taken once, also after a load.
TEST(Ruins, TheGriffinBringsUpWhatLiesInTheCrevice) {
  Player player(SavedAfter(CHAPTER_2, {"get_rope", "get_lumbermansamulet1"}, "rm_ruins"), "level2");
  OpenZone(player, "zz_campfire");
  player.Look("campfire-embers");
  player.Click("obj_campfire_use_rope");
  player.Settle();
  EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text(), "bbt_campfire_use_rope");
  player.Click("obj_int_frame_subroom_button_zz_campfire");
  player.Settle();

  DoStep(player, "use_rope");
  DoStep(player, "use_pet6");
  EXPECT_TRUE(player.Done("get_pitchforkhead"));
  EXPECT_TRUE(player.Done("get_storagesign2"));
  EXPECT_THAT(player.Inventory(), Contains("inv_pitchforkhead").Times(1));
  EXPECT_THAT(player.Inventory(), Contains("inv_storagesign2").Times(1));
  EXPECT_THAT(player.Zones(), ElementsAre("zz_campfire"));
  // She says that the head waits for a handle: nothing marks it as an item to open.
  player.Settle();
  EXPECT_EQ(Shown(player), "bbt_campfire_pet_fetched");
  player.Look("campfire-fetched");

  player.Restart();
  EXPECT_THAT(player.Inventory(), Contains("inv_pitchforkhead").Times(1));
  EXPECT_THAT(player.Inventory(), Contains("inv_storagesign2").Times(1));
  EXPECT_TRUE(player.Exists("gzz_ruins_campfire"));
}

TEST(Ruins, TheFireFreesTheKeyToTheHelmAndTheZoneClosesForGood) {
  Player player(SavedAfter(CHAPTER_2,
                           {"get_pitchforkhead", "get_storagesign2", "get_keyinresin", "get_planks",
                            "win_holdroom", "get_lumbermansamulet1"},
                           "rm_ruins"),
                "level2");
  // Nothing melts before the fire burns: the drop is refused, and the zone does not even open.
  ShowItem(player, "inv_keyinresin");
  player.Drag("inv_keyinresin", "gzz_ruins_campfire");
  player.Settle();
  EXPECT_THAT(player.Zones(), IsEmpty());

  for (const char* step : {"use_planks", "use_bellows"}) DoStep(player, step);
  EXPECT_TRUE(player.Sees("anm_ruins_fire"));
  DoStep(player, "use_keyinresin");
  player.Look("campfire-done");
  EXPECT_TRUE(player.Done("get_keytohelm"));
  EXPECT_THAT(player.Zones(), IsEmpty());
  EXPECT_FALSE(player.Exists("gzz_ruins_campfire"));
  player.Restart();
  EXPECT_FALSE(player.Exists("gzz_ruins_campfire"));
  EXPECT_TRUE(player.Sees("anm_ruins_fire"));
  EXPECT_TRUE(player.Drive().Audio().IsLooping("aud_campfire_env"));
  EXPECT_THAT(player.Inventory(), Contains("inv_keytohelm"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

}  // namespace
}  // namespace play
