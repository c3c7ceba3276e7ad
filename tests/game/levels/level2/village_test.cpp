#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
using testing::IsEmpty;
using testing::Not;

void DoSteps(Player& player, const Names& steps) {
  for (const auto& step : steps) DoStep(player, step);
}

void CloseZone(Player& player, const std::string& zone) {
  player.Click("obj_int_frame_subroom_button_" + zone);
  player.Settle();
}

void ReadyWithTheHouseKey(Player& player) {
  GoTo(player, "rm_village");
  player.Settle();
  ShowItem(player, "inv_housekey");
}

// The house's door, opened by the key up close, is a way in at once: a press on its arrow late in the key's
// turn, as the close-up goes or just after, takes her in, instead of being lost to the close-up going.
TEST(Village, TheOpenedDoorTakesAPressMadeAsItsCloseUpGoes) {
  const drive::DriverOptions saved = SavedBefore(CHAPTER_2, "use_housekey", "rm_village");
  engine::Vec2 way_in;
  {
    Player player(saved, "level2");
    ReadyWithTheHouseKey(player);
    DoStep(player, "use_housekey");
    way_in = player.Center("grm_village_house");
  }
  constexpr double TURN_END = 0.8;  // of the key's play, after it has begun
  const auto late_in_the_turn = [](Player& player) {
    if (!player.Drive().GetEngine().scene["obj_int_lock"]->input) return false;
    player.Wait(TURN_END);
    return !player.Zones().empty();
  };
  const auto closed = [](Player& player) { return player.Zones().empty(); };
  const auto free = [](Player& player) { return player.Zones().empty() && !player.Locked(); };
  const struct {
    const char* moment;
    bool (*now)(Player&);
  } moments[] = {
      {"late in the key's turn", late_in_the_turn}, {"as the close-up goes", closed}, {"just after", free}};
  for (const auto& [moment, now] : moments) {
    SCOPED_TRACE(moment);
    Player player(saved, "level2");
    ReadyWithTheHouseKey(player);
    player.Drag("inv_housekey", "gzz_village_houseentrance");
    ASSERT_TRUE(player.Await([&] { return now(player); }, 5));
    player.ClickAt(way_in);
    player.Settle();
    EXPECT_EQ(player.Room(), "rm_house");
  }
}

// What is drawn about the house's door answers a press, each thing in its own words.
TEST(Village, WhatIsDrawnAboutTheDoorAnswersAPress) {
  Player player(SavedAfter(CHAPTER_2, {"get_altarelement1"}, "rm_village"), "level2");
  player.Settle();
  OpenZone(player, "zz_houseentrance");
  const engine::Vec2 door = player.Center("zz_houseentrance");
  struct Case {
    engine::Vec2 at;  // from the close-up's middle
    const char* said;
  };
  for (const Case& pressed :
       {Case{{-162, -120}, "bbt_houseentrance_rose"}, Case{{-258, -80}, "bbt_houseentrance_vent"},
        Case{{222, -80}, "bbt_houseentrance_vent"}, Case{{-220, 160}, "bbt_houseentrance_pots"}}) {
    EXPECT_EQ(Answer(player, [&] { player.ClickAt(door + pressed.at); }), pressed.said);
  }
  EXPECT_THAT(player.Zones(), ElementsAre("zz_houseentrance"));
}

// The pines along the wall, the weathervane on the far cottage and the snail on the wall up close answer a
// press too.
TEST(Village, ThePinesAndTheVaneSayWhatTheyAre) {
  Player player(SavedAfter(CHAPTER_2, {"get_altarelement1"}, "rm_village"), "level2");
  player.Settle();
  for (const auto& [at, said] : {std::pair{engine::Vec2{299, 400}, "bbt_village_pine"},
                                 std::pair{engine::Vec2{559, 372}, "bbt_village_pine"},
                                 std::pair{engine::Vec2{1119, 430}, "bbt_village_pine"},
                                 std::pair{engine::Vec2{1149, 258}, "bbt_village_vane"}}) {
    EXPECT_EQ(Answer(player, [&] { player.ClickAt(at); }), said) << at.x << " " << at.y;
  }
  OpenZone(player, "zz_wall");
  EXPECT_EQ(Answer(player,
                   [&] {
                     player.ClickAt(player.Center("zz_wall") + engine::Vec2{282, -2});
                   }),
            "bbt_wall_snail");
}

// The airship sets the heroine down; she sees Tim vanish into the house, and gathers what lies about until
// the statue rises from the altar.
TEST(Village, TheArrivalLeadsToTheStatue) {
  for (const bool collectors : {true, false}) {
    SCOPED_TRACE(collectors ? "collector's edition" : "standard edition");
    // The angel comes from the pier.
    drive::DriverOptions options = SavedAfter(CHAPTER_2, {"get_altarelement1"}, "rm_village");
    options.facts.collectors_edition = collectors;
    options.width = collectors ? engine::WIDE_WIDTH : engine::NARROW_WIDTH;
    const std::string width = collectors ? "-wide" : "-narrow";
    Player player(options, "level2");
    player.skips_scenes = !collectors;
    player.Settle();
    EXPECT_EQ(player.Room(), "rm_village");
    EXPECT_TRUE(player.Done("see_leaving_house"));
    EXPECT_EQ(player.Record("task_current").Text(), "house");
    EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_cat_hunter"), 1);
    player.Look("village-start" + width);
    for (const char* zone : {"zz_altar", "zz_wall", "zz_hollow", "zz_houseentrance"}) {
      OpenZone(player, zone);
      player.Look(zone + width);
      CloseZone(player, zone);
    }

    DoSteps(player, {"get_wallamulet1", "get_altarelement2", "get_lantern", "use_pet7", "get_altarelement3",
                     "get_secretsignelement2", "use_altarelement1", "use_altarelement2"});
    // The angel took the sign with her, and the griffin fetched the seal's half from the ledge.
    EXPECT_TRUE(player.Done("get_secretsign"));
    EXPECT_TRUE(player.Done("get_secretsignelement1"));
    EXPECT_FALSE(player.CanPress("gho_village_statue"));
    DoStep(player, "use_altarelement3");
    EXPECT_EQ(Shown(player), "bbt_altar_whole") << "she points at the statue's light";
    player.Look("village-statue" + width);
    for (const char* zone : {"zz_wall", "zz_hollow"}) {
      OpenZone(player, zone);
      player.Look(zone + width + "-lit");
      CloseZone(player, zone);
    }
    EXPECT_THAT(player.Zones(), IsEmpty());
    EXPECT_TRUE(player.CanPress("gho_village_statue"));
    EXPECT_FALSE(player.CanPress("gzz_village_altar"));
    EXPECT_THAT(player.Inventory(), Contains("inv_secretsign").Times(1));
    EXPECT_THAT(player.Inventory(), Not(Contains("inv_altarelement1")));
    EXPECT_THAT(player.Misses(), IsEmpty());

    player.Restart();
    EXPECT_TRUE(player.CanPress("gho_village_statue"));
    EXPECT_FALSE(player.CanPress("gzz_village_altar"));
    EXPECT_THAT(player.Inventory(), Contains("inv_lantern").Times(1));
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

// A game left under the arrival scene comes back to a black room and the scene again.
TEST(Village, TheArrivalSceneReturnsUntilItHasBeenSeen) {
  Player player(SavedAfter(CHAPTER_2, {"opn_village"}, "rm_village"), "level2");
  player.skips_scenes = false;
  player.Wait(1.5);
  EXPECT_FALSE(player.Done("see_leaving_house"));
  player.Look("village-leaving-house");
  player.Restart();
  player.Wait(1.5);
  EXPECT_FALSE(player.Done("see_leaving_house"));
  player.Settle();
  EXPECT_TRUE(player.Done("see_leaving_house"));
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_village_goingintohouse"), 1);
  EXPECT_EQ(player.Record("task_current").Text(), "house");
}

// Back from the statue with the key, the altar opens by itself once, and never again; while the statue stood
// over it, the amulet at its foot led into the statue, so she says it can be taken now.
TEST(Village, TheAltarOpensOnceOnTheWayBackFromTheStatue) {
  {
    Player taken(SavedAfter(CHAPTER_2, {"win_statue", "see_leaving_house", "get_wallamulet1"}, "rm_village"),
                 "level2");
    taken.Settle();
    EXPECT_NE(taken.Drive().Object("txt_int_blackbartext").Get("text").Text(), "bbt_altar_amulet_left");
  }
  Player player(SavedAfter(CHAPTER_2, {"win_statue", "see_leaving_house"}, "rm_village"), "level2");
  player.Settle();
  player.Look("zz_altar-after-statue");
  EXPECT_THAT(player.Zones(), ElementsAre("zz_altar"));
  EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text(), "bbt_altar_amulet_left");
  EXPECT_TRUE(player.Record("opn_village").Get("opn_altar").IsSet());
  EXPECT_FALSE(player.Exists("gho_village_statue"));
  CloseZone(player, "zz_altar");
  player.Restart();
  EXPECT_THAT(player.Zones(), IsEmpty());
  EXPECT_TRUE(player.CanPress("gzz_village_altar"));

  EXPECT_FALSE(player.CanPress("grm_village_house"));
  DoStep(player, "use_housekey");
  player.Look("village-door-open");
  EXPECT_TRUE(player.CanPress("grm_village_house"));
  EXPECT_FALSE(player.Exists("gzz_village_houseentrance"));
  player.Restart();
  EXPECT_TRUE(player.CanPress("grm_village_house"));

  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The demon's mark frees the door symbol, the last of the altar's finds; in the collector's edition its coin
// keeps it open until it is taken too.
TEST(Village, TheDoorSymbolEmptiesTheAltar) {
  for (const bool collectors : {true, false}) {
    SCOPED_TRACE(collectors ? "collector's edition" : "standard edition");
    drive::DriverOptions options =
        SavedAfter(CHAPTER_2, {"get_demonsmark", "see_leaving_house"}, "rm_village");
    options.facts.collectors_edition = collectors;
    Player player(options, "level2");
    player.Settle();
    if (!player.Zones().empty()) CloseZone(player, player.Zones().back());
    DoSteps(player, {"use_demonsmark", "get_doorsymbol"});
    EXPECT_EQ(player.Exists("gzz_village_altar"), collectors);
    if (collectors) {
      EXPECT_THAT(player.Zones(), ElementsAre("zz_altar"));
      Collect(player, "spr_altar_collect");
    }
    EXPECT_THAT(player.Zones(), IsEmpty());
    EXPECT_FALSE(player.Exists("gzz_village_altar"));
    player.Restart();
    EXPECT_FALSE(player.Exists("gzz_village_altar"));
    EXPECT_THAT(player.Inventory(), Contains("inv_doorsymbol").Times(1));
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

// The wings go on only after the angel, and the altar says how far it is.
TEST(Village, TheAltarTakesTheAngelFirst) {
  Player player(
      SavedAfter(CHAPTER_2, {"get_altarelement1", "get_altarelement2", "see_leaving_house"}, "rm_village"),
      "level2");
  ShowItem(player, "inv_altarelement2");
  player.Drag("inv_altarelement2", "gzz_village_altar");
  player.Settle();
  EXPECT_THAT(player.Zones(), IsEmpty());
  OpenZone(player, "zz_altar");
  EXPECT_EQ(RemarkOn(player, "obj_altar_use_altarelement1"), "bbt_altar_use_altarelement1");
  CloseZone(player, "zz_altar");
  DoStep(player, "use_altarelement1");
  // The seal at the altar's foot comes along with the angel's placing, and she says so.
  player.Settle();
  EXPECT_EQ(Shown(player), "bbt_altar_angel_placed_seal");
  EXPECT_THAT(player.Inventory(), Contains("inv_secretsign"));
  OpenZone(player, "zz_altar");
  EXPECT_EQ(RemarkOn(player, "obj_altar_use_altarelement3"), "bbt_altar_use_altarelement3");
  CloseZone(player, "zz_altar");
  DoStep(player, "use_altarelement2");
  OpenZone(player, "zz_altar");
  EXPECT_EQ(RemarkOn(player, "obj_altar_use_altarelement3"), "bbt_altar_use_altarelement2");
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The stash gives the gear, the sign and the lock's part, but the wall stays open while the lantern or the
// griffin's find is still up there.
TEST(Village, TheWallClosesOnlyWhenNothingIsLeftInIt) {
  Player player(SavedAfter(CHAPTER_2,
                           {"get_wallamulet1", "get_wallamulet2", "get_timsamulet", "get_altarelement2",
                            "see_leaving_house"},
                           "rm_village"),
                "level2");
  OpenZone(player, "zz_wall");
  EXPECT_EQ(RemarkOn(player, "obj_wall_use_wallamulet1"), "bbt_wall_use_wallamulet1");
  CloseZone(player, "zz_wall");
  DoStep(player, "use_wallamulet2");
  OpenZone(player, "zz_wall");
  EXPECT_EQ(RemarkOn(player, "obj_wall_use_wallamulet1"), "bbt_wall_use_wallamulet2");
  EXPECT_FALSE(player.CanPress("spr_wall_gear3"));
  CloseZone(player, "zz_wall");
  DoSteps(player, {"use_wallamulet1", "get_gear3", "use_timsamulet", "get_lockelement", "get_fireplacesign"});
  player.Look("zz_wall-stash-empty");
  EXPECT_TRUE(player.Exists("gzz_village_wall"));
  EXPECT_THAT(player.Zones(), ElementsAre("zz_wall"));

  // The carvings went with the covers that they were carved on; taken in the dark, the lantern brings none
  // of them back.
  DoStep(player, "get_lantern");
  EXPECT_TRUE(player.Exists("gzz_village_wall"));
  for (const char* carving : {"spr_wall_cover_over", "spr_wall_cover_over2"})
    EXPECT_FALSE(player.Exists(carving)) << carving;
  player.Wait(2);  // the lantern's flight to the bar
  EXPECT_FALSE(player.Exists("spr_wall_lantern"));
  player.Look("zz_wall-dark");
  DoStep(player, "use_pet7");
  EXPECT_TRUE(player.Done("get_secretsignelement1"));
  EXPECT_THAT(player.Zones(), IsEmpty());
  EXPECT_FALSE(player.Exists("gzz_village_wall"));
  player.Restart();
  EXPECT_FALSE(player.Exists("gzz_village_wall"));
  EXPECT_THAT(player.Inventory(), Contains("inv_gear3").Times(1));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The lid pressed while the wing just taken from beside it still flies to the bar shakes, says what it lacks
// and gives the input back: the wing is not there to shake with it.
TEST(Village, TheHollowsLidAnswersWhileTheWingFlies) {
  Player player(SavedAfter(CHAPTER_2,
                           {"get_lantern", "get_darkaffairsemblem", "see_leaving_house", "use_lantern",
                            "use_darkaffairsemblem"},
                           "rm_village"),
                "level2");
  player.Settle();
  player.CloseZones();
  OpenZone(player, "zz_hollow");
  player.Click("spr_hollow_altarelement3");
  player.Wait(0.6);  // its flight lands during the shake
  player.Drive().Press(player.Center("obj_hollow_use_chestpart1"));
  player.Drive().Release(player.Center("obj_hollow_use_chestpart1"));
  EXPECT_TRUE(player.Await([&] { return !player.Locked(); }, 3)) << "the lid holds the input";
  EXPECT_TRUE(player.Done("get_altarelement3"));
  // Over what the wing said as it was taken, once the bar has turned to the new line.
  player.Await([&] { return Shown(player).starts_with("bbt_hollow_use_chestpart"); }, 2);
  EXPECT_THAT(Shown(player), testing::StartsWith("bbt_hollow_use_chestpart"));
}

// The emblem wants light to see its lock by, the chest both its pieces; then the box part closes the hollow.
TEST(Village, TheHollowsChestOpensInItsOrder) {
  for (const bool collectors : {true, false}) {
    SCOPED_TRACE(collectors ? "collector's edition" : "standard edition");
    drive::DriverOptions options = SavedAfter(
        CHAPTER_2,
        {"get_lantern", "get_darkaffairsemblem", "get_chestpart1", "get_chestpart2", "see_leaving_house"},
        "rm_village");
    options.facts.collectors_edition = collectors;
    Player player(options, "level2");
    CloseZone(player, "zz_altar");  // it opens by itself on the way back from the statue
    ShowItem(player, "inv_darkaffairsemblem");
    player.Drag("inv_darkaffairsemblem", "gzz_village_hollow");
    player.Settle();
    EXPECT_THAT(player.Zones(), IsEmpty());
    OpenZone(player, "zz_hollow");
    EXPECT_EQ(RemarkOn(player, "obj_hollow_use_lantern"), "bbt_hollow_use_lantern");
    player.Drag("inv_darkaffairsemblem", "obj_hollow_use_darkaffairsemblem");
    player.Settle();
    EXPECT_FALSE(player.Done("use_darkaffairsemblem"));
    CloseZone(player, "zz_hollow");

    DoStep(player, "use_lantern");
    OpenZone(player, "zz_hollow");
    // Each hollow answers for itself, not the crest lock just above it: its panel, before the crest has
    // turned, does not go in yet.
    struct Wrong {
      const char *item, *hollow, *says;
    };
    for (const Wrong wrong :
         {Wrong{"inv_chestpart1", "obj_hollow_use_chestpart1", "bbt_hollow_use_chestpart1_wrong"},
          Wrong{"inv_chestpart2", "obj_hollow_use_chestpart2", "bbt_hollow_use_chestpart2_wrong"}}) {
      ShowItem(player, wrong.item);
      EXPECT_EQ(Answer(player, [&] { player.Drag(wrong.item, wrong.hollow); }), wrong.says);
    }
    CloseZone(player, "zz_hollow");
    DoStep(player, "use_darkaffairsemblem");
    OpenZone(player, "zz_hollow");
    // Each panel, put into the other's hollow, says where it belongs.
    for (const Wrong wrong :
         {Wrong{"inv_chestpart1", "obj_hollow_use_chestpart2", "bbt_hollow_use_chestpart2_refuse_chestpart1"},
          Wrong{"inv_chestpart2", "obj_hollow_use_chestpart1",
                "bbt_hollow_use_chestpart1_refuse_chestpart2"}}) {
      ShowItem(player, wrong.item);
      EXPECT_EQ(Answer(player, [&] { player.Drag(wrong.item, wrong.hollow); }), wrong.says);
    }
    EXPECT_FALSE(player.Done("use_chestpart1") || player.Done("use_chestpart2"));
    CloseZone(player, "zz_hollow");
    DoStep(player, "use_chestpart2");
    OpenZone(player, "zz_hollow");
    EXPECT_EQ(RemarkOn(player, "obj_hollow_use_chestpart1"), "bbt_hollow_use_chestpart2");
    CloseZone(player, "zz_hollow");
    DoStep(player, "use_chestpart1");
    player.Look("zz_hollow-chest-open");
    DoStep(player, "get_boxpart");
    if (collectors) {
      EXPECT_TRUE(player.Exists("gzz_village_hollow"));
      Collect(player, "spr_hollow_collect");
    }
    player.Look("village-hollow-done");
    EXPECT_THAT(player.Zones(), IsEmpty());
    EXPECT_FALSE(player.Exists("gzz_village_hollow"));
    player.Restart();
    EXPECT_FALSE(player.Exists("gzz_village_hollow"));
    EXPECT_TRUE(player.Sees("spr_village_hollow_light_back"));
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

// The seal's halves go into the secret sign in either order, and the whole shows as the emblem to be taken,
// in the close-up and in the bar.
TEST(Village, TheSecretSignsHalvesMakeTheEmblem) {
  for (const char* first : {"use_secretsignelement1", "use_secretsignelement2"}) {
    SCOPED_TRACE(first);
    Player player(SavedAfter(CHAPTER_2,
                             {"get_secretsign", "get_secretsignelement1", "get_secretsignelement2",
                              "see_leaving_house"},
                             "rm_village"),
                  "level2");
    player.Settle();
    if (!player.Zones().empty()) CloseZone(player, player.Zones().back());
    // Put on each other in the bar, either half says where the two go, not only that they do not join.
    ShowItem(player, "inv_secretsignelement1");
    for (const auto& [one, other] : {std::pair("inv_secretsignelement1", "inv_secretsignelement2"),
                                     std::pair("inv_secretsignelement2", "inv_secretsignelement1")}) {
      EXPECT_EQ(Answer(player, [&] { player.Drag(one, other); }),
                "bbt_refuse_together_secretsignelement1_secretsignelement2");
    }
    DoStep(player, first);
    player.Restart();
    for (const char* step : {"use_secretsignelement1", "use_secretsignelement2"}) DoStep(player, step);
    player.Look(engine::Format("village-secretsign-whole-{}", first));
    // The bar shows the emblem made, not the halves in the star.
    EXPECT_TRUE(player.Sees("spr_secretsign_whole"));
    EXPECT_FALSE(player.Sees("spr_secretsign_part1"));
    DoStep(player, "get_darkaffairsemblem");
    EXPECT_THAT(player.Inventory(), Contains("inv_darkaffairsemblem").Times(1));
    EXPECT_THAT(player.Inventory(), Not(Contains("inv_secretsign")));
    EXPECT_THAT(player.Misses(), IsEmpty());
  }
}

}  // namespace
}  // namespace play
