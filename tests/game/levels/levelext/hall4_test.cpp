#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/levelext/shorehall.h"
#include "support/story.h"

namespace play::levelext {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

// The hall is dark and the kidnapping plays at the first entry; then Tim hands over the lich's amulet and the
// book, once, however the talk ends.
TEST(Hall4, TheKidnappingLightsTheHallAndTimHandsOverTheAmulet) {
  for (const int width : {1024, 1366}) {
    SCOPED_TRACE(width);
    ShoreHallPlayer hall("hall4", {"use_bucketwithwater"}, width);
    EXPECT_TRUE(hall.Done("opn_hall4"));
    EXPECT_TRUE(hall.Done("see_evil_kidnapping"));
    EXPECT_EQ(hall.Scene("rm_hall4")->tint.r, 1) << "no longer black";
    EXPECT_EQ(hall.Shown(), "bbt_phrase_after_kidnapping");
    EXPECT_FALSE(hall.Exists("obj_hall4_clk_evil_kidnapping"));
    hall.LookAt("start");
    for (const char* zone : {"zz_fireplace4", "zz_closet"}) hall.LookAt(std::string("start-") + zone, zone);

    // Read to the end in the wide screen, skipped in the narrow one.
    hall.skips_scenes = width == 1024;
    DoStep(hall, "see_timsdialog");
    EXPECT_THAT(hall.Inventory(), Contains("inv_lichamulet").Times(1));
    EXPECT_THAT(hall.Inventory(), Contains("inv_book3").Times(1));
    EXPECT_FALSE(hall.Exists("obj_hall4_clk_timsdialog_pers")) << "it goes with the dialogue's area";
    EXPECT_EQ(hall.Record("task_current").Text(), "find_info_ext");
    EXPECT_THAT(hall.Misses(), IsEmpty());

    hall.Restart();
    EXPECT_THAT(hall.Inventory(), Contains("inv_lichamulet").Times(1));
    EXPECT_THAT(hall.Inventory(), Contains("inv_book3").Times(1));
    EXPECT_FALSE(hall.Sees("obj_int_dialog_video_skip")) << "a later visit shows no video";
  }
}

// The poker rakes the mind symbol out of the embers by itself; the fireplace closes on the second of its two
// finds, whichever that is, and then says at a press on it that it is empty.
TEST(Hall4, ThePokerHandsOverTheMindSymbolAndTheFireplaceClosesOnItsSecondFind) {
  for (const bool fish_first : {true, false}) {
    SCOPED_TRACE(fish_first ? "fish first" : "symbol first");
    ShoreHallPlayer hall("hall4", {"see_timsdialog", "get_poker"});
    OpenZone(hall, "zz_fireplace4");
    EXPECT_FALSE(hall.CanPress("spr_fireplace4_mindsymbol"));
    EXPECT_TRUE(hall.Drive().Audio().IsLooping("aud_zz_fire_env"));
    if (fish_first) DoStep(hall, "get_fish");
    hall.CloseZones();
    hall.Use("inv_poker", "gzz_hall4_fireplace4");  // it opens the fireplace and goes on to its place
    EXPECT_TRUE(hall.Done("use_poker2"));
    EXPECT_TRUE(hall.Done("get_mindsymbol"));
    EXPECT_THAT(hall.Inventory(), Contains("inv_mindsymbol"));
    EXPECT_THAT(hall.Inventory(), Not(Contains("inv_poker")));
    EXPECT_FALSE(hall.Exists("spr_hall4_fireplace_cat"));
    if (!fish_first) {
      EXPECT_THAT(hall.Zones(), Contains("zz_fireplace4")) << "the fish is still there";
      EXPECT_TRUE(hall.Exists("gzz_hall4_fireplace4"));
      DoStep(hall, "get_fish");
    }
    EXPECT_THAT(hall.Zones(), IsEmpty());
    EXPECT_FALSE(hall.Exists("gzz_hall4_fireplace4"));
    EXPECT_FALSE(hall.Drive().Audio().IsLooping("aud_zz_fire_env"));
    EXPECT_EQ(hall.RemarkOn("obj_hall4_clk_fireplace_done"), "bbt_hall4_fireplace_done");
    EXPECT_THAT(hall.Misses(), IsEmpty());
  }
}

// With the fish taken, the fireplace closes as the symbol reaches the bar, while the poker still fades; the
// poker's step is done a moment later.
TEST(Hall4, TheFireplaceClosesWithTheSymbolWhileThePokerStillFades) {
  ShoreHallPlayer hall("hall4", {"see_timsdialog", "get_poker"});
  OpenZone(hall, "zz_fireplace4");
  DoStep(hall, "get_fish");
  ShowItem(hall, "inv_poker");
  hall.Drag("inv_poker", "obj_fireplace4_use_poker");
  ASSERT_TRUE(hall.Await([&] { return hall.Zones().empty(); }, 5));
  EXPECT_TRUE(hall.Done("get_mindsymbol"));
  EXPECT_FALSE(hall.Done("use_poker2")) << "the poker still fades";
  ASSERT_TRUE(hall.Await([&] { return hall.Done("use_poker2"); }, 2));
  hall.Settle();
  EXPECT_FALSE(hall.Exists("gzz_hall4_fireplace4"));
  EXPECT_THAT(hall.Misses(), IsEmpty());
}

// A game left while the poker is still raking, the symbol already in the bar, keeps the poker's work done
// with the symbol: the fireplace, emptied, is gone, and the symbol is in the bar once.
TEST(Hall4, AGameLeftWhileThePokerRakesKeepsItsWorkDoneWithTheSymbol) {
  ShoreHallPlayer hall("hall4", {"see_timsdialog", "get_poker"});
  OpenZone(hall, "zz_fireplace4");
  DoStep(hall, "get_fish");
  hall.CloseZones();
  ShowItem(hall, "inv_poker");
  hall.Drag("inv_poker", "gzz_hall4_fireplace4");  // on to its place in the fireplace
  ASSERT_TRUE(hall.Await([&] { return hall.Done("get_mindsymbol"); }));
  ASSERT_FALSE(hall.Done("use_poker2"));
  hall.Restart();
  hall.Settle();
  ASSERT_EQ(hall.Room(), "rm_hall4");
  EXPECT_TRUE(hall.Done("use_poker2"));
  EXPECT_THAT(hall.Inventory(), Contains("inv_mindsymbol").Times(1));
  EXPECT_THAT(hall.Zones(), IsEmpty());
  EXPECT_FALSE(hall.Exists("gzz_hall4_fireplace4"));
}

// The cat finds the rune on the top shelf, web or none; the brush clears the web and stays in the bar, and
// opens the closet from its gate even then.
TEST(Hall4, TheCatFetchesTheRuneAndTheBrushClearsTheWeb) {
  ShoreHallPlayer hall("hall4", {"see_timsdialog", "get_pet", "get_dusterbrush"});
  OpenZone(hall, "zz_closet");
  EXPECT_EQ(hall.RemarkOn("obj_closet_use_dusterbrush"), "bbt_closet_use_dusterbrush");
  EXPECT_FALSE(hall.CanPress("obj_closet_use_omniscienceamulet"));
  EXPECT_FALSE(hall.CanPress("spr_closet_rune2")) << "under the rubbish";
  hall.CloseZones();

  DoStep(hall, "use_pet3");
  EXPECT_TRUE(hall.Done("get_rune2"));
  EXPECT_THAT(hall.Inventory(), Contains("inv_rune2"));
  EXPECT_EQ(hall.Drive().Audio().TimesPlayed("aud_use_pet_hall4"), 1);

  DoStep(hall, "use_dusterbrush");
  EXPECT_EQ(Shown(hall), "bbt_closet_web_swept") << "swept as the close-up opens, the web goes with a word";
  EXPECT_THAT(hall.Inventory(), Contains("inv_dusterbrush")) << "the forest needs it too";
  EXPECT_FALSE(hall.Exists("spr_hall4_closet_web"));
  EXPECT_EQ(hall.RemarkOn("obj_closet_use_omniscienceamulet"), "bbt_closet_use_omniscienceamulet");
  hall.CloseZones();
  hall.Use("inv_dusterbrush", "gzz_hall4_closet");
  EXPECT_THAT(hall.Zones(), Contains("zz_closet"));
  EXPECT_THAT(hall.Misses(), IsEmpty());
}

// Swept in the close-up, the web goes while the closet's doors and their chains stay in sight behind it.
TEST(Hall4, TheBrushSweepsTheWebFromBeforeTheChainedDoors) {
  ShoreHallPlayer hall("hall4", {"see_timsdialog", "get_dusterbrush"});
  OpenZone(hall, "zz_closet");
  ShowItem(hall, "inv_dusterbrush");
  hall.Drag("inv_dusterbrush", "obj_closet_use_dusterbrush");
  hall.Wait(0.8);
  ASSERT_TRUE(hall.Sees("anm_closet_use_dusterbrush"));
  EXPECT_TRUE(hall.Sees("anm_closet_idle")) << "the doors and chains, mid-sweep";
  EXPECT_FALSE(hall.Sees("anm_closet_idle_web")) << "a whole web under the one that is swept";
  hall.Settle();
  EXPECT_TRUE(hall.Done("use_dusterbrush"));
  EXPECT_TRUE(hall.Sees("anm_closet_idle"));
  EXPECT_FALSE(hall.Exists("anm_closet_idle_web"));
}

// The amulet opens the chains only after the brush; behind the doors lie the insecticide, the potion and the
// coin, in the room as in the close-up, and the closet closes on the last of them.
TEST(Hall4, TheAmuletOpensTheClosetOnceTheWebIsGone) {
  ShoreHallPlayer hall("hall4", {"see_timsdialog", "get_dusterbrush", "get_omniscienceamulet"});
  OpenZone(hall, "zz_closet");
  EXPECT_FALSE(hall.CanPress("spr_closet_insecticide")) << "behind the doors";
  hall.Use("inv_omniscienceamulet", "obj_closet_use_omniscienceamulet");
  EXPECT_FALSE(hall.Done("use_omniscienceamulet")) << "the web is in the way";
  hall.CloseZones();
  hall.Use("inv_omniscienceamulet", "gzz_hall4_closet");
  EXPECT_THAT(hall.Zones(), IsEmpty()) << "nor does the amulet open the closet before the brush";

  DoStep(hall, "use_dusterbrush");
  hall.CloseZones();
  hall.Use("inv_omniscienceamulet", "gzz_hall4_closet");  // it opens the closet and goes on to its place
  EXPECT_THAT(hall.Zones(), Contains("zz_closet"));
  EXPECT_TRUE(hall.Done("use_omniscienceamulet"));
  EXPECT_THAT(hall.Inventory(), Not(Contains("inv_omniscienceamulet")));
  EXPECT_TRUE(hall.Sees("spr_hall4_closet_open"));
  EXPECT_FALSE(hall.Exists("spr_hall4_closet_doors"))
      << "the room's closet still shows shut over its open one";
  EXPECT_FALSE(hall.Exists("spr_hall4_closet_chain"));
  EXPECT_TRUE(hall.Sees("spr_closet_insecticide")) << "the doors stand open";
  hall.LookAt("closet-open", "zz_closet");
  DoStep(hall, "get_insecticide");
  DoStep(hall, "get_magicpotion");
  EXPECT_THAT(hall.Zones(), Contains("zz_closet")) << "its coin is still there";
  Collect(hall, "spr_closet_collect");
  EXPECT_THAT(hall.Zones(), IsEmpty());
  EXPECT_FALSE(hall.Exists("gzz_hall4_closet"));
  EXPECT_FALSE(hall.Exists("spr_hall4_closet_collect"));
  // Emptied, the closet says so at a press on it, also after a load, instead of nothing.
  for (const bool loaded : {false, true}) {
    if (loaded) hall.Restart();
    EXPECT_EQ(Answer(hall, [&] { hall.ClickAt(hall.Center("spr_hall4_closet_open")); }),
              "bbt_hall4_closet_done")
        << loaded;
  }
  EXPECT_THAT(hall.Misses(), IsEmpty());

  hall.Restart();
  EXPECT_TRUE(hall.Sees("spr_hall4_closet_open"));
  EXPECT_FALSE(hall.Exists("spr_hall4_closet_doors"));
  EXPECT_THAT(hall.Inventory(), IsSupersetOf({"inv_insecticide", "inv_magicpotion"}));
}

// The table leads into the alchemical scene from the start, through the picture strip's gate once the five
// items are in, and nowhere once the scene is won; only then does the way to the ghost forest open.
TEST(Hall4, TheTableLeadsIntoTheSceneAndTheForestOpensOnlyAfterIt) {
  struct Case {
    Names done;
    bool zone_gate, scene_gate, forest;
  };
  const Names five{"use_recipe", "use_wonderfulflower1", "use_wonderfulflower2", "use_wonderfulflower3",
                   "use_magicpotion"};
  for (const Case& c : {Case{{"see_timsdialog"}, true, false, false}, Case{five, false, true, false},
                        Case{{"win_alchemical"}, false, false, true}}) {
    SCOPED_TRACE(c.done.back());
    ShoreHallPlayer hall("hall4", c.done);
    EXPECT_EQ(hall.CanPress("gzz_hall4_alchemical"), c.zone_gate);
    EXPECT_EQ(hall.CanPress("gho_hall4_alchemical"), c.scene_gate);
    EXPECT_EQ(hall.CanPress("grm_hall4_ghostforest"), c.forest);
    EXPECT_EQ(hall.Sees("spr_hall4_alchemical_flower2"), !c.zone_gate);
    EXPECT_THAT(hall.Misses(), IsEmpty());
    if (c.forest) continue;
    hall.Click(c.zone_gate ? "gzz_hall4_alchemical" : "gho_hall4_alchemical");
    hall.Settle();
    EXPECT_EQ(hall.Room(), "ho_alchemical");
  }
}

}  // namespace
}  // namespace play::levelext
