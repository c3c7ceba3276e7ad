#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/levelext/shorehall.h"
#include "support/story.h"

namespace play::levelext {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

// The racoon keeps the brush until it has a fish; the knife beside it comes at any time, and stays a
// composite item that is not dragged.
TEST(Shore4, TheRacoonLetsTheBrushGoForAFish) {
  for (const int width : {1024, 1366}) {
    SCOPED_TRACE(width);
    ShoreHallPlayer shore("shore4", {"get_fish"}, width);
    EXPECT_TRUE(shore.Done("opn_shore4"));
    shore.LookAt("start");
    for (const char* zone : {"zz_racoon", "zz_stoneflag", "zz_rowboat"})
      shore.LookAt(std::string("start-") + zone, zone);

    OpenZone(shore, "zz_racoon");
    EXPECT_EQ(shore.RemarkOn("obj_racoon_use_fish"), "bbt_racoon_use_fish");
    EXPECT_FALSE(shore.CanPress("spr_racoon_dusterbrush")) << "the racoon sits on it";
    DoStep(shore, "get_bluntknife");
    EXPECT_TRUE(shore.Scene("inv_bluntknife")->draggable) << "a drag carries it; a click opens it";
    EXPECT_THAT(shore.Zones(), Contains("zz_racoon")) << "the brush is still to take";

    ShowItem(shore, "inv_fish");
    shore.Drag("inv_fish", "obj_racoon_use_fish");
    shore.Wait(0.2);
    EXPECT_FALSE(shore.Sees("anm_shore4_racoon")) << "it runs off the shore behind the close-up as well";
    shore.Settle();
    EXPECT_TRUE(shore.Done("use_fish"));
    EXPECT_EQ(Shown(shore), "bbt_racoon_fed") << "she says that the brush is free";
    EXPECT_THAT(shore.Inventory(), Not(Contains("inv_fish")));
    EXPECT_FALSE(shore.Exists("anm_shore4_racoon"));
    shore.LookAt("racoon-gone", "zz_racoon");
    DoStep(shore, "get_dusterbrush");
    EXPECT_EQ(Shown(shore), "bbt_racoon_brush_taken") << "she says where it is wanted";
    EXPECT_THAT(shore.Zones(), IsEmpty());
    EXPECT_FALSE(shore.Exists("gzz_shore4_racoon"));
    EXPECT_THAT(shore.Misses(), IsEmpty());

    shore.Restart();
    EXPECT_THAT(shore.Inventory(), Contains("inv_dusterbrush").Times(1));
    EXPECT_TRUE(shore.Scene("inv_bluntknife")->draggable) << "after a load too";
    EXPECT_FALSE(shore.Exists("gzz_shore4_racoon"));
  }
}

// The racoon's chatter joins the surf while the racoon is there to make it.
TEST(Shore4, TheRacoonZoneAddsItsAmbienceOnlyWhileTheRacoonIsThere) {
  ShoreHallPlayer shore("shore4", {"get_fish"});
  OpenZone(shore, "zz_racoon");
  EXPECT_TRUE(shore.Drive().Audio().IsLooping("aud_racoon_env"));
  shore.CloseZones();
  EXPECT_FALSE(shore.Drive().Audio().IsLooping("aud_racoon_env"));
  DoStep(shore, "use_fish");
  EXPECT_FALSE(shore.Drive().Audio().IsLooping("aud_racoon_env"));
  EXPECT_TRUE(shore.Drive().Audio().IsLooping("aud_shore4_env"));
}

// Whichever rune comes first, its pictures carry the other's number in the slab, the second opens it and
// stays in sight as it does, and the slab keeps its gate until the symbol and the coin are both taken.
TEST(Shore4, TheSecondRuneOpensTheSlabWhicheverCameFirst) {
  struct Case {
    const char* first;
    const char* second;
    const char* room_picture;  // of the first, in the room
    const char* zone_picture;  // of the first, in the slab
  };
  for (const Case& c : {Case{"rune2", "rune1", "spr_shore4_stoneflag_rune2", "spr_stoneflag_rune1"},
                        Case{"rune1", "rune2", "spr_shore4_stoneflag_rune1", "spr_stoneflag_rune2"}}) {
    SCOPED_TRACE(c.first);
    ShoreHallPlayer shore("shore4", {"get_rune1", "get_rune2"});

    // Under the moss the slots take nothing, and a rune on the gate opens nothing: it hears that the moss
    // comes first, not of slots that the moss hides.
    ShowItem(shore, "inv_rune1");
    EXPECT_EQ(Answer(shore, [&] { shore.Drag("inv_rune1", "gzz_shore4_stoneflag"); }),
              "bbt_stoneflag_hand_refuse");
    EXPECT_THAT(shore.Zones(), IsEmpty());
    OpenZone(shore, "zz_stoneflag");
    EXPECT_FALSE(shore.CanPress("obj_stoneflag_use_rune2"));
    EXPECT_EQ(Answer(shore, [&] { shore.Drag("inv_rune1", "anm_stoneflag_hand"); }),
              "bbt_stoneflag_hand_refuse")
        << "the moss wants a hand";
    EXPECT_FALSE(shore.Done("clk_moss"));
    EXPECT_THAT(shore.Inventory(), Contains("inv_rune1"));
    EXPECT_EQ(HintOf(shore, "clk_moss").target, "obj_stoneflag_use_rune1") << "the first slot, on the moss";
    DoStep(shore, "clk_moss");
    EXPECT_FALSE(shore.Exists("spr_shore4_stoneflag_moss"));
    EXPECT_EQ(shore.RemarkOn("obj_stoneflag_use_rune1"), "bbt_stoneflag_use_rune2") << "none is in";
    EXPECT_EQ(shore.RemarkOn("obj_stoneflag_clk_slab"), "bbt_stoneflag_use_rune2") << "the slab round them";
    shore.CloseZones();

    // Now the slab opens frameless; in the other rune's slot a rune is told that it belongs in the other
    // one; on the slab's gate in the room it opens the slab and goes on to its own slot.
    OpenZone(shore, "zz_stoneflag");
    EXPECT_FALSE(shore.Sees("obj_int_frame_subroom_frame"));
    EXPECT_EQ(
        Answer(
            shore,
            [&] { shore.Drag("inv_" + std::string(c.first), "obj_stoneflag_use_" + std::string(c.second)); }),
        "bbt_stoneflag_use_" + std::string(c.second) + "_refuse_" + c.first);
    shore.CloseZones();
    shore.Use("inv_" + std::string(c.first), "gzz_shore4_stoneflag");
    EXPECT_THAT(shore.Zones(), Contains("zz_stoneflag"));
    EXPECT_TRUE(shore.Done("use_" + std::string(c.first)));
    EXPECT_TRUE(shore.Sees(c.room_picture));
    EXPECT_TRUE(shore.Sees(c.zone_picture));
    EXPECT_EQ(shore.RemarkOn("obj_stoneflag_use_" + std::string(c.second)), "bbt_stoneflag_use_rune1");
    EXPECT_FALSE(shore.CanPress("spr_stoneflag_magicsymbol"));
    shore.LookAt(std::string("one-rune-") + c.first);

    shore.Restart();
    EXPECT_TRUE(shore.Sees(c.room_picture)) << "after a load";
    OpenZone(shore, "zz_stoneflag");
    EXPECT_TRUE(shore.Sees(c.zone_picture));
    EXPECT_FALSE(shore.Exists("obj_stoneflag_use_" + std::string(c.first)));

    // The second rune, once it is in, stays in sight in its slot while the slab slides open.
    const std::string going_in = "anm_stoneflag_use_" + std::string(c.second);
    const std::string set_in = "spr_stoneflag_" + std::string(c.first);
    bool in = false;
    int ticks_gone = 0;
    shore.on_tick = [&] {
      in = in || shore.Sees(going_in);
      ticks_gone += in && !shore.Sees(going_in) && !shore.Sees(set_in);
    };
    shore.Use("inv_" + std::string(c.second), "obj_stoneflag_use_" + std::string(c.second));
    shore.on_tick = {};
    EXPECT_TRUE(in);
    EXPECT_EQ(ticks_gone, 0) << "the second rune left its slot while the slab slid";
    EXPECT_EQ(shore.Drive().Audio().TimesPlayed("aud_stone_plate_slide"), 1);
    EXPECT_TRUE(shore.Sees("spr_shore4_stoneflag_open"));
    EXPECT_TRUE(shore.Sees(c.zone_picture)) << "the first rune stays in";
    EXPECT_FALSE(shore.Exists("anm_stoneflag_slot"));
    EXPECT_TRUE(shore.CanPress("spr_stoneflag_collect"));
    EXPECT_EQ(shore.RemarkOn("obj_stoneflag_clk_slab"), "bbt_stoneflag_open");
    shore.LookAt("slab-open", "zz_stoneflag");
    OpenZone(shore, "zz_stoneflag");
    DoStep(shore, "get_magicsymbol");
    EXPECT_FALSE(shore.Exists("spr_shore4_stoneflag_obj"));
    EXPECT_THAT(shore.Zones(), Contains("zz_stoneflag")) << "its coin is still there";
    Collect(shore, "spr_stoneflag_collect");
    EXPECT_THAT(shore.Zones(), IsEmpty());
    EXPECT_FALSE(shore.Exists("gzz_shore4_stoneflag"));
    EXPECT_THAT(shore.Misses(), IsEmpty());
  }
}

// The knife cuts the cloth; the bucket goes over the side and is in the bar, full, while its video still
// plays. Nothing is done until the video's end, and the rowboat waits for its coin.
TEST(Shore4, TheRowboatOpensToTheKnifeAndFillsTheBucket) {
  ShoreHallPlayer shore("shore4", {"get_sharpknife", "get_stone"}, 1366);
  shore.LookAt("before");
  for (const char* zone : {"zz_racoon", "zz_stoneflag", "zz_rowboat"})
    shore.LookAt(std::string("before-") + zone, zone);
  OpenZone(shore, "zz_rowboat");
  EXPECT_EQ(shore.RemarkOn("obj_rowboat_use_sharpknife"), "bbt_rowboat_use_sharpknife");
  EXPECT_FALSE(shore.CanPress("spr_rowboat_hatchelement3"));
  shore.CloseZones();
  shore.Use("inv_sharpknife", "gzz_shore4_rowboat");  // it opens the rowboat and goes on to its place
  EXPECT_TRUE(shore.Done("use_sharpknife"));
  EXPECT_TRUE(shore.Sees("spr_shore4_rowboat_open"));
  EXPECT_FALSE(shore.Exists("spr_shore4_rowboat_close"));
  DoStep(shore, "get_hatchelement3");
  EXPECT_THAT(shore.Zones(), Contains("zz_rowboat"));
  shore.LookAt("boat-open", "zz_rowboat");
}

TEST(Shore4, TheBucketComesUpFullBeforeItsVideoEnds) {
  ShoreHallPlayer shore("shore4", {"get_bucket"});
  EXPECT_THAT(shore.Inventory(), Contains("inv_bucket"));
  OpenZone(shore, "zz_rowboat");
  ShowItem(shore, "inv_bucket");
  shore.Drag("inv_bucket", "obj_rowboat_use_bucket");
  shore.Wait(3.8);
  EXPECT_THAT(shore.Inventory(), Contains("inv_bucketwithwater"));
  EXPECT_THAT(shore.Inventory(), Not(Contains("inv_bucket")));
  EXPECT_TRUE(shore.Locked());
  EXPECT_FALSE(shore.Done("use_bucket"));

  // Closed now, the game gives back the one bucket that it had, and counts the bucket as used.
  shore.Restart();
  EXPECT_THAT(shore.Inventory(), Contains("inv_bucketwithwater").Times(1));
  EXPECT_THAT(shore.Inventory(), Not(Contains("inv_bucket")));
  EXPECT_TRUE(shore.Done("use_bucket"));
  EXPECT_NE(NextStep(shore), "use_bucket");

  // Played out, the video ends both steps; the rowboat closes once its coin is taken too.
  ShoreHallPlayer whole("shore4", {"get_bucket"});
  DoStep(whole, "use_bucket");
  EXPECT_TRUE(whole.Done("get_bucketwithwater"));
  EXPECT_FALSE(whole.Exists("vid_rowboat_use_bucket"));
  EXPECT_THAT(whole.Zones(), Contains("zz_rowboat"));
  Collect(whole, "spr_rowboat_collect");
  EXPECT_THAT(whole.Zones(), IsEmpty());
  EXPECT_FALSE(whole.Exists("gzz_shore4_rowboat"));
  EXPECT_THAT(whole.Misses(), IsEmpty());
}

// The flower shows only through the magnifier's lens, whose press picks it; the potion's task follows when
// this is the last of the three flowers.
TEST(Shore4, TheMagnifierPicksTheThirdFlower) {
  struct Case {
    Names done;
    bool last;  // of the three flowers
  };
  for (const Case& c :
       {Case{{"get_miraclemagnifier"}, false},
        Case{{"get_miraclemagnifier", "get_wonderfulflower1", "get_wonderfulflower2"}, true}}) {
    SCOPED_TRACE(c.last);
    ShoreHallPlayer shore("shore4", c.done);
    EXPECT_FALSE(shore.CanPress("spr_shore4_wonderfulflower3")) << "the flower takes no press of its own";
    const std::string task = shore.Record("task_current").Text().value_or("");
    const Vec2 at = shore.Center("anm_shore4_wonderfulflower3");
    ShowItem(shore, "inv_miraclemagnifier");
    shore.Click("inv_miraclemagnifier");
    shore.Drive().Move(at);
    shore.Wait(0.05);
    shore.LookAt(c.last ? "flower-last" : "flower");
    shore.ClickAt(at);
    shore.Settle();
    EXPECT_TRUE(shore.Done("use_miraclemagnifier3"));
    EXPECT_TRUE(shore.Done("get_wonderfulflower3"));
    EXPECT_THAT(shore.Inventory(), Contains("inv_wonderfulflower3"));
    EXPECT_EQ(Shown(shore), "bbt_wonderfulflower3_taken") << "she says what she has found";
    EXPECT_FALSE(shore.Exists("anm_shore4_wonderfulflower3"));
    EXPECT_EQ(shore.Record("task_current").Text().value_or(""), c.last ? "create_potion_ext" : task);
  }
}

// What is drawn to look at and not to use answers a press with a word: the wreck in the bay, the sand round
// the slab, and the crate and bucket at the closet's foot.
// The purple amulet brought to the cavern's purple seal hears that the seal has no hollow for it, and goes
// back to the bar.
TEST(Shore4, TheAmuletOnTheCavernsSealSaysItIsNotItsLock) {
  ShoreHallPlayer shore("shore4", {"get_omniscienceamulet"});
  ShowItem(shore, "inv_omniscienceamulet");
  shore.Drag("inv_omniscienceamulet", "obj_shore4_cavern");
  shore.Wait(1);
  EXPECT_EQ(Shown(shore), "bbt_shore4_cavern_amulet");
  EXPECT_THAT(shore.Inventory(), Contains("inv_omniscienceamulet"));
}

TEST(Shore4, StillThingsSayWhatTheyAre) {
  struct Case {
    const char* room;
    const char* zone;  // "" for the room itself
    const char* object;
    const char* line;
  };
  for (const int width : {engine::NARROW_WIDTH, engine::WIDE_WIDTH}) {
    for (const Case& c : {Case{"shore4", "", "obj_shore4_clk_wreck", "bbt_shore4_wreck"},
                          Case{"shore4", "", "obj_shore4_clk_glitter", "bbt_shore4_glitter"},
                          Case{"shore4", "zz_stoneflag", "obj_stoneflag_clk_sand", "bbt_stoneflag_sand"},
                          Case{"hall4", "zz_closet", "obj_closet_clk_crate", "bbt_closet_crate"}}) {
      SCOPED_TRACE(engine::Format("{} at width {}", c.object, width));
      ShoreHallPlayer player(c.room, {"see_timsdialog"}, width);
      if (*c.zone) OpenZone(player, c.zone);
      EXPECT_EQ(player.RemarkOn(c.object), c.line);
      EXPECT_EQ(player.Zones(), *c.zone ? Names{c.zone} : Names{}) << "nothing opens";
    }
  }
}

}  // namespace
}  // namespace play::levelext
