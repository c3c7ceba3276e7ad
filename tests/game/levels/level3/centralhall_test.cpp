#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/format.h"
#include "game/levels/level3/halls.h"
#include "support/story.h"

namespace play::level3 {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

constexpr engine::Vec2 DOOR_MIDDLE{512, 310};  // of the treasury's door, as the hall's layout has it

// The villain first, then the hall's own finds, the lianas and the griffin's errand at the door.
TEST(CentralHall, TheVillainWaitsAndTheDoorGivesUpItsIdol) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer hall("centralhall", {"win_checkpassge"}, way);
    EXPECT_TRUE(hall.Done("see_villain"));
    EXPECT_EQ(hall.Drive().Audio().TimesPlayed("aud_centralhall_villain"), 1);
    EXPECT_EQ(hall.Record("task_current").Text(), "catch_tim");
    EXPECT_EQ(hall.Shown(), "bbt_phrase_after_villain");
    EXPECT_FALSE(hall.Exists("obj_centralhall_clk_villain"));
    EXPECT_EQ(hall.Scene("rm_centralhall")->tint.r, 1) << "no longer black";
    hall.LookAt("start");
    for (const char* zone : {"zz_flagstone", "zz_urns", "zz_figurine", "zz_treasurydoor"})
      hall.LookAt("start", zone);

    for (const char* step : {"get_watersymbol3", "get_altaremblem1", "get_staff", "get_earthsymbol"})
      DoStep(hall, step);
    EXPECT_THAT(hall.Inventory(), testing::IsSupersetOf({"inv_watersymbol3", "inv_altaremblem1", "inv_staff",
                                                         "inv_earthsymbol"}));
    EXPECT_FALSE(hall.Exists("spr_centralhall_figurine_obj2"));

    // The symbol's socket lies behind the lianas until both are cut, and the niche says they must come down.
    OpenZone(hall, "zz_treasurydoor");
    EXPECT_FALSE(hall.CanPress("obj_treasurydoor_use_treasurysymbol"));
    EXPECT_EQ(hall.RemarkOn("obj_treasurydoor_use_pet"), "bbt_treasurydoor_use_pet_vines");
    hall.CloseZones();
    DoStep(hall, "clk_liana1");
    DoStep(hall, "clk_liana2");
    EXPECT_FALSE(hall.Exists("spr_centralhall_treasutydoor_liana"));
    OpenZone(hall, "zz_treasurydoor");
    EXPECT_EQ(hall.RemarkOn("obj_treasurydoor_use_treasurysymbol"), "bbt_treasurydoor_use_treasurysymbol");
    EXPECT_EQ(hall.RemarkOn("obj_treasurydoor_use_pet"), "bbt_treasurydoor_use_pet");
    hall.CloseZones();

    // The griffin brings the idol down by itself: nothing is pressed after the drop.
    DoStep(hall, "use_pet9");
    EXPECT_TRUE(hall.Done("get_dumbidolitem"));
    EXPECT_THAT(hall.Inventory(), Contains("inv_dumbidolitem"));
    EXPECT_THAT(hall.Misses(), IsEmpty());

    hall.Restart();
    EXPECT_THAT(hall.Inventory(), Contains("inv_dumbidolitem").Times(1));
    EXPECT_FALSE(hall.Exists("obj_centralhall_clk_villain"));
    EXPECT_FALSE(hall.Sees("obj_int_dialog_video_skip")) << "a later visit shows no video";
  }
}

// Each urn opens on the second of its emblems, whichever came first; its cover says how many it still wants.
TEST(CentralHall, TheUrnsOpenOnTheirSecondEmblem) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer hall("centralhall", {"get_eagleemblem1", "get_eagleemblem2"}, way);
    OpenZone(hall, "zz_urns");
    EXPECT_EQ(hall.RemarkOn("spr_urns_cower_bird"), "bbt_urns_use_eagleemblem1");
    hall.Use("inv_eagleemblem2", "obj_urns_use_wildboaremblems");
    EXPECT_FALSE(hall.Done("use_eagleemblem2")) << "an emblem goes only into its own urn";
    hall.Use("inv_eagleemblem2", "obj_urns_use_eagleemblems");
    EXPECT_TRUE(hall.Done("use_eagleemblem2"));
    EXPECT_TRUE(hall.Exists("spr_urns_cower_bird"));
    EXPECT_EQ(hall.RemarkOn("spr_urns_cower_bird"), "bbt_urns_use_eagleemblem2");
    ShowItem(hall, "inv_eagleemblem1");
    hall.Drag("inv_eagleemblem1", "obj_urns_use_eagleemblems");
    hall.Wait(0.5);
    EXPECT_FALSE(hall.CanPress("spr_urns_gratelever")) << "the lid is still rising";
    hall.Settle();
    EXPECT_FALSE(hall.Exists("spr_urns_cower_bird"));
    EXPECT_FALSE(hall.Exists("spr_centralhall_urns_head1"));
    EXPECT_DOUBLE_EQ(hall.Scene("spr_urns_amulet_bird2")->alpha, 1)
        << "the first eagle shows in the hollow numbered 2";
    hall.LookAt("eagle-urn-open");
    DoStep(hall, "get_gratelever");
    EXPECT_THAT(hall.Inventory(), Contains("inv_gratelever"));
    EXPECT_THAT(hall.Misses(), IsEmpty());
  }
}

// The symbol in, the zone closes and the door swings open behind it, once; a load finds it open.
TEST(CentralHall, TheTreasurySymbolOpensTheDoorWhenItsZoneHasClosed) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer hall("centralhall", {"get_treasurysymbol", "use_pet9"}, way);
    DoStep(hall, "use_treasurysymbol");
    EXPECT_THAT(hall.Zones(), IsEmpty());
    EXPECT_FALSE(hall.Exists("anm_centralhall_door_open"));
    EXPECT_TRUE(hall.Sees("spr_centralhall_door_opened")) << "the leaves stand open where they swung";
    EXPECT_TRUE(hall.Record("use_treasurysymbol").Get("open_door").IsSet());
    EXPECT_TRUE(hall.CanPress("grm_centralhall_treasury"));
    EXPECT_FALSE(hall.Exists("gzz_centralhall_treasurydoor"));
    hall.LookAt("door-open");
    hall.Restart();
    EXPECT_FALSE(hall.Exists("anm_centralhall_door_open"));
    EXPECT_TRUE(hall.Sees("spr_centralhall_door_opened"));
    EXPECT_TRUE(hall.CanPress("grm_centralhall_treasury"));
    EXPECT_THAT(hall.Misses(), IsEmpty());
  }
}

// The figurine's close-up, pressed the moment the door's close-up has closed by itself, before the door
// swings open in the hall, does not open over the door's play: the input is free again soon after.
TEST(CentralHall, APressOnAnotherCloseUpAsTheDoorsClosesLeavesTheHallFree) {
  for (const double after : {0.0, 0.3}) {
    SCOPED_TRACE(after);
    HallPlayer hall("centralhall", {"get_treasurysymbol", "use_pet9"}, WAYS[0]);
    const Hint hint = HintOf(hall, "use_treasurysymbol");
    OpenZone(hall, hint.zz);
    ShowItem(hall, "inv_treasurysymbol");
    hall.Drag("inv_treasurysymbol", hint.target);
    ASSERT_TRUE(hall.Await([&] { return hall.Zones().empty(); }, 10));
    hall.Wait(after);
    hall.ClickAt(hall.Center("gzz_centralhall_figurine"));
    EXPECT_TRUE(hall.Await([&] { return !hall.Locked(); }, 5)) << "locked for good";
  }
}

// The credits, taken from the options the moment the symbol is in, close the zone on their way; the door
// that would swing behind it leaves nothing locked, and the hall comes back with it open.
TEST(CentralHall, TheDoorLeftForTheCreditsAsItsZoneClosesLocksNothing) {
  HallPlayer hall("centralhall", {"get_treasurysymbol", "use_pet9"}, WAYS[0]);
  OpenZone(hall, "zz_treasurydoor");
  ShowItem(hall, "inv_treasurysymbol");
  hall.Drag("inv_treasurysymbol", "obj_treasurydoor_use_treasurysymbol");
  ToTheCreditsAndBack(hall);
  EXPECT_EQ(hall.Room(), "rm_centralhall");
  EXPECT_TRUE(hall.Done("use_treasurysymbol"));
  EXPECT_FALSE(hall.Locked());
  EXPECT_FALSE(hall.Exists("anm_centralhall_door_open"));
  EXPECT_TRUE(hall.CanPress("grm_centralhall_treasury"));
  EXPECT_THAT(hall.Misses(), IsEmpty());
}

// The chest key lies on the wreath; each is taken by its own press, and the urns close once, when nothing is
// left: the wreath taken first leaves the key to be pressed where it lay.
TEST(CentralHall, TheWreathAndTheChestKeyAreTakenEachByItsPressAndTheUrnsCloseOnce) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer hall("centralhall", {"get_altaremblem1", "use_wildboaremblem1", "use_wildboaremblem2"}, way);
    OpenZone(hall, "zz_urns");
    EXPECT_TRUE(hall.CanPress("spr_urns_chestkey"));
    hall.Click("spr_urns_wreath");
    hall.Settle();
    EXPECT_FALSE(hall.Done("get_chestkey"));
    EXPECT_THAT(hall.Zones(), testing::ElementsAre("zz_urns"));
    hall.Click("spr_urns_chestkey");
    hall.Settle();
    EXPECT_THAT(hall.Inventory(), testing::IsSupersetOf({"inv_wreath", "inv_chestkey"}));
    hall.EmptiesWithItsCoin("zz_urns", "spr_urns_collect");
    hall.Restart();
    EXPECT_FALSE(hall.Exists("gzz_centralhall_urns"));
    EXPECT_THAT(hall.Inventory(), Contains("inv_chestkey").Times(1));
  }
}

// Emptied by the last take, the urns close by themselves: a press right after, meant for them, lands nowhere
// and not on the treasury's door behind them.
TEST(CentralHall, APressRightAfterTheUrnsCloseByThemselvesLandsNowhere) {
  HallPlayer hall("centralhall",
                  {"use_treasurysymbol", "get_altaremblem1", "get_gratelever", "use_wildboaremblem1",
                   "use_wildboaremblem2"},
                  WAYS[1]);
  ASSERT_TRUE(hall.Exists("grm_centralhall_treasury"));
  OpenZone(hall, "zz_urns");
  hall.Click("spr_urns_wreath");
  hall.Settle();
  hall.Click("spr_urns_chestkey");
  ASSERT_TRUE(hall.Await([&] { return hall.Zones().empty(); }, 5));
  hall.Wait(0.3);  // past the guard of any close
  hall.ClickAt(DOOR_MIDDLE);
  hall.Settle();
  EXPECT_EQ(hall.Room(), "rm_centralhall");
  hall.Click("grm_centralhall_treasury");
  hall.Settle();
  EXPECT_EQ(hall.Room(), "rm_treasury") << "a moment later the door takes its press";
}

// The coin drops into the plinth and the fist opens on the third altar emblem.
TEST(CentralHall, TheHoledCoinOpensTheFigurinesFist) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer hall("centralhall", {"win_chesthos3", "get_earthsymbol"}, way);
    OpenZone(hall, "zz_figurine");
    EXPECT_EQ(hall.RemarkOn("obj_figurine_use_coinwithhole"), "bbt_figurine_use_coinwithhole");
    hall.CloseZones();
    hall.Hold({"inv_coinwithhole"});
    DoStep(hall, "use_coinwithhole");
    EXPECT_THAT(hall.Inventory(), Not(Contains("inv_coinwithhole")));
    EXPECT_FALSE(hall.Exists("spr_figurine_close"));
    EXPECT_TRUE(hall.CanPress("spr_figurine_altaremblem3"));
    hall.LookAt("figurine-open", "zz_figurine");
    DoStep(hall, "get_altaremblem3");
    hall.EmptiesWithItsCoin("zz_figurine", "spr_figurine_collect");
    EXPECT_THAT(hall.Misses(), IsEmpty());
  }
}

// The keeper's staff levers up the flagstone over the stairs down to the sanctuary.
TEST(CentralHall, TheKeepersStaffOpensTheWayDown) {
  for (const Way& way : WAYS) {
    SCOPED_TRACE(way.Name());
    HallPlayer hall("centralhall", {"get_keepersstaff", "get_watersymbol3"}, way);
    OpenZone(hall, "zz_flagstone");
    EXPECT_EQ(hall.RemarkOn("obj_flagstone_puddle"), "bbt_flagstone_puddle");
    EXPECT_EQ(hall.RemarkOn("obj_flagstone_use_keepersstaff"), "bbt_flagstone_use_keepersstaff");
    hall.CloseZones();
    EXPECT_FALSE(hall.CanPress("grm_centralhall_sanctuary"));
    hall.Hold({"inv_keepersstaff"});
    DoStep(hall, "use_keepersstaff");
    EXPECT_THAT(hall.Zones(), IsEmpty());
    EXPECT_TRUE(hall.CanPress("grm_centralhall_sanctuary"));
    EXPECT_TRUE(hall.Sees("spr_centralhall_flagstone_steps"));
    EXPECT_TRUE(hall.Sees("spr_centralhall_flagstone_staff")) << "the staff stays where it levered";
    hall.LookAt("stairs-down");
    hall.Restart();
    EXPECT_TRUE(hall.CanPress("grm_centralhall_sanctuary"));
    EXPECT_TRUE(hall.Sees("spr_centralhall_flagstone_staff"));
    EXPECT_FALSE(hall.Exists("gzz_centralhall_flagstone"));
    EXPECT_THAT(hall.Misses(), IsEmpty());
  }
}

// Once the floor is open the hall has two ways on in the floor's lower half: the arrow of the stairs points
// down into them, and the way out points back, the way it leads, as every room's way back does (an arrow to
// the side read as a way further in). The two lie well apart, and the stairs' arrow is a double one, so that
// they are never taken for one way.
TEST(CentralHall, TheStairsDownAndTheWayOutAreToldApart) {
  HallPlayer hall("centralhall", {"get_keepersstaff", "get_watersymbol3", "use_keepersstaff"}, WAYS[0]);
  const auto arrow = [&](const std::string& exit) {
    return hall.Drive().Object(exit + "_focus").Get("angle").Number().value_or(0);
  };
  const auto mark = [&](const std::string& exit) {
    return hall.Drive().Object(exit + "_focus").Get("res").Text().value_or("");
  };
  EXPECT_THAT(mark("grm_centralhall_sanctuary"), testing::EndsWith("/stairs_arrow_glow"));
  EXPECT_THAT(mark("grm_centralhall_templeofelements"), testing::EndsWith("/arrow_glow"));
  EXPECT_NE(mark("grm_centralhall_sanctuary"), mark("grm_centralhall_templeofelements"));
  ASSERT_TRUE(hall.CanPress("grm_centralhall_sanctuary"));
  ASSERT_TRUE(hall.CanPress("grm_centralhall_templeofelements"));
  EXPECT_NEAR(std::abs(arrow("grm_centralhall_templeofelements")), 3.1416, 0.01);
  const engine::Vec2 stairs = hall.Center("grm_centralhall_sanctuary");
  const engine::Vec2 out = hall.Center("grm_centralhall_templeofelements");
  EXPECT_GT(std::abs(stairs.x - out.x), 200.0);
  hall.LookAt("two-ways-on");
  EXPECT_THAT(hall.Misses(), IsEmpty());
}

// As the staff levers the flagstone aside, one slab is drawn at a time, and the staff stays in sight from
// the moment it is set in its socket; then it is leant beside the stairwell, up close and in the hall, not
// left lying across the way down.
TEST(CentralHall, TheLeveredSlabIsDrawnOnceAndTheStaffStaysInSight) {
  HallPlayer hall("centralhall", {"get_keepersstaff", "get_watersymbol3"}, WAYS[0]);
  hall.Hold({"inv_keepersstaff"});
  OpenZone(hall, "zz_flagstone");
  ShowItem(hall, "inv_keepersstaff");
  hall.Drag("inv_keepersstaff", "obj_flagstone_use_keepersstaff");
  int ticks = 0;
  for (double waited = 0; !hall.Done("use_keepersstaff") && waited < 6; waited += engine::Engine::STEP) {
    const int slabs = hall.Sees("spr_flagstone_slab") + hall.Sees("spr_flagstone_slab_moving");
    EXPECT_LE(slabs, 1) << "at " << waited;
    if (waited > 0.35) {
      EXPECT_TRUE(hall.Sees("spr_flagstone_stick") || hall.Sees("spr_flagstone_stick_left"))
          << "at " << waited;
    }
    if (++ticks % 30 == 0) hall.Look(engine::Format("flagstone-{}", ticks));
    hall.Wait(engine::Engine::STEP);
  }
  EXPECT_TRUE(hall.Done("use_keepersstaff"));
  hall.Look("flagstone-open");
  // Past the stairs' half width from their middle, as the picture draws them.
  EXPECT_GT(hall.Center("spr_flagstone_stick_left").x - hall.Center("spr_flagstone_stairs").x, 215);
  hall.Settle();
  EXPECT_GT(
      hall.Center("spr_centralhall_flagstone_staff").x - hall.Center("spr_centralhall_flagstone_steps").x,
      120);
}

}  // namespace
}  // namespace play::level3
