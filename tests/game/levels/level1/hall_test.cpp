#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

constexpr char SKIP[] = "obj_int_dialog_video_skip";

Value& SavedRecord(drive::DriverOptions& saved, const std::string& step) {
  return (*saved.profile)["progress"]["std"][step];
}

// Everything that the other rooms give is in the bar, and none of the hall's places is filled.
drive::DriverOptions SavedWithAllItems() {
  drive::DriverOptions saved = SavedAfter(CHAPTER_1, {"win_picturehos"}, "rm_hall");
  for (const char* step :
       {"use_magicsign1", "use_magicsign2", "use_magicsign3", "get_magicsign3", "use_forcesign",
        "use_clockpart1", "use_clockpart2", "use_cuckoo", "get_picturekey2", "use_pennantpiece1",
        "use_pennantpiece2", "win_pennant", "get_chestamulet2", "use_chestamulet2", "use_picturekey2"}) {
    SavedRecord(saved, step) = {};
  }
  return saved;
}

TEST(Hall, TheFirstVisitYieldsTheSignsOfTheElements) {
  Player player(SavedAfter(CHAPTER_1, {"win_entrymg"}, "rm_hall"), "level1");
  player.skips_scenes = false;
  player.Settle();
  player.Look("hall-first");
  EXPECT_FALSE(player.CanPress("gzz_hall_watch"));
  player.Click("obj_hall_clk_second_floor");
  player.Wait(3.5);
  player.Look("hall-intruder");
  player.Settle();
  // The cat wakes and says so, and after that only watches.
  EXPECT_EQ(RemarkOn(player, "obj_hall_clk_cat"), "bbt_hall_cat");
  EXPECT_EQ(RemarkOn(player, "obj_hall_clk_cat"), "bbt_hall_cat_awake");

  for (const char* step : {"get_firesymbol", "get_watersymbol", "get_chisel", "use_pet2", "get_airsymbol"}) {
    DoStep(player, step);
    player.Look(std::string("hall-") + step);
  }
  EXPECT_THAT(player.Inventory(), Contains("inv_ballamulet"));
  GoTo(player, "rm_hall");
  EXPECT_FALSE(player.Exists("spr_hall_ravens"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(Hall, EveryPlaceAnswersAPressAndTakesItsItem) {
  Player player(SavedWithAllItems(), "level1");
  const auto use = [&](const std::string& zone, const std::string& item) {
    Approach(player, "use_" + item);
    player.Click("obj_" + zone + "_use_" + item);
    DoStep(player, "use_" + item);
    player.Look("hall-use_" + item);
  };
  for (const char* item : {"clockpart2", "clockpart1"}) use("watch", item);
  DoStep(player, "get_magicsign3");
  // Behind the opened dial, the bare works say a word.
  Approach(player, "use_cuckoo");
  EXPECT_EQ(Answer(player, [&] { player.Click("obj_watch_works"); }), "bbt_watch_works");
  for (const char* item : {"magicsign3", "magicsign1", "magicsign2"}) use("chaineddoor", item);
  EXPECT_THAT(player.Zones(), IsEmpty());
  use("guards", "forcesign");
  EXPECT_TRUE(player.CanPress("grm_hall_chamber"));
  use("watch", "cuckoo");
  EXPECT_THAT(player.Inventory(), Contains("inv_picturekey2"));
  Collect(player, "spr_watch_collect");
  for (const char* item : {"pennantpiece2", "pennantpiece1"}) use("pennant", item);
  DoStep(player, "win_pennant");
  player.Look("hall-win_pennant");
  DoStep(player, "get_chestamulet2");

  player.Restart();
  player.Settle();
  player.Look("hall-last");
  for (const char* gate : {"gzz_hall_chaineddoor", "gzz_hall_guards", "gzz_hall_watch", "gzz_hall_pennant"}) {
    EXPECT_FALSE(player.Exists(gate)) << gate;
  }
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// A lock of the chained door offered another colour's seal says it wants its own, and the seal stays in hand.
TEST(Hall, ALockOfTheChainedDoorRefusesAnotherColoursSealWithAWord) {
  Player player(SavedAfter(CHAPTER_1, {"see_second_floor", "get_magicsign1", "get_magicsign2"}, "rm_hall"),
                "level1");
  OpenZone(player, "zz_chaineddoor");
  ShowItem(player, "inv_magicsign2");
  EXPECT_EQ(Answer(player, [&] { player.Drag("inv_magicsign2", "obj_chaineddoor_use_magicsign1"); }),
            "bbt_chaineddoor_use_magicsign1_refuse");
  EXPECT_FALSE(player.Done("use_magicsign2"));
  EXPECT_THAT(player.Inventory(), Contains("inv_magicsign2"));
}

// Each strip of the pennant let go on the other's rod says which rod is its own, and stays in the bar.
TEST(Hall, APennantStripOnTheOtherRodSaysWhichIsItsOwn) {
  Player player(SavedAfter(CHAPTER_1, {"get_pennantpiece1", "get_pennantpiece2"}, "rm_hall"), "level1");
  OpenZone(player, "zz_pennant");
  for (const auto& [strip, rod, said] :
       {std::tuple{"inv_pennantpiece1", "obj_pennant_use_pennantpiece2", "bbt_pennant_red_on_right"},
        {"inv_pennantpiece2", "obj_pennant_use_pennantpiece1", "bbt_pennant_blue_on_left"}}) {
    ShowItem(player, strip);
    EXPECT_EQ(Answer(player, [&] { player.Drag(strip, rod); }), said);
    EXPECT_THAT(player.Inventory(), Contains(strip));
  }
  EXPECT_FALSE(player.Done("use_pennantpiece1") || player.Done("use_pennantpiece2"));
}

TEST(Hall, TheSkippedIntruderLeavesTheViewAsItWasAndEndsOnce) {
  for (const double watched : {0.0, 3.0, 6.4}) {
    Player player(SavedBefore(CHAPTER_1, "see_second_floor", "rm_hall"), "level1");
    player.Click("obj_hall_clk_second_floor");
    player.Wait(watched);
    player.Click(SKIP);
    player.Settle();
    player.Wait(8);  // a second ending would announce the task again
    EXPECT_TRUE(player.CanPress("gzz_hall_guards")) << watched;
    EXPECT_EQ(player.Center("spr_hall_backdrop"), (Vec2{512, 384})) << watched;
  }
}

TEST(Hall, AStartedPennantStaysShutAndAnImpossibleOneStartsAgain) {
  for (const char* state : {"[1,1,2,3,4,5]", "[2,1]", "[0,1,2,3,4,7]", "[1,2,3,4,5,6]", "\"torn\""}) {
    drive::DriverOptions saved = SavedBefore(CHAPTER_1, "win_pennant", "rm_hall");
    SavedRecord(saved, "win_pennant") = Value::Table{{"start", 1}, {"state", *Value::FromJson(state)}};
    Player player(saved, "level1");
    Approach(player, "win_pennant");
    EXPECT_TRUE(player.Exists("spr_hall_mg_closed"));
    EXPECT_FALSE(player.CanPress("spr_pennant_chestamulet2"));
    EXPECT_EQ(player.Record("win_pennant").Get("state"), *Value::FromJson("[4,1,2,5,6,3]")) << state;
  }
}

// The strips are a riddle only with the picture they make: the goal hangs beside them until they make it.
TEST(Hall, ThePennantShowsWhatItIsToBecome) {
  Player player(SavedBefore(CHAPTER_1, "win_pennant", "rm_hall"), "level1");
  Approach(player, "win_pennant");
  player.Look("pennant-goal");
  EXPECT_TRUE(player.Sees("spr_pennant_goal"));
  DoStep(player, "win_pennant");
  EXPECT_FALSE(player.Sees("spr_pennant_goal"));
}

// The room a gate leads to is made ready while the pointer is over the gate and while the fade to it lasts,
// and is let go when neither is so any more.
TEST(Hall, TheWayOutsPicturesAreReadiedUnderThePointerAndThroughTheFade) {
  Player player(SavedAfter(CHAPTER_1, {"win_picturehos"}, "rm_hall"), "level1");
  player.Settle();
  drive::Driver& driver = player.Drive();
  const auto readied = [&] {
    int pictures = 0;
    for (const engine::DrawItem& item : driver.GetEngine().UpcomingPictures().items)
      pictures += item.picture.find("/rm_wintercastle/") != std::string::npos;
    return pictures;
  };
  const Vec2 gate = player.Center("grm_hall_wintercastle");
  const Vec2 aside{512, 200};
  EXPECT_EQ(readied(), 0);
  driver.Move(gate);
  player.Wait(0.1);
  EXPECT_GT(readied(), 0);
  driver.Move(aside);
  player.Wait(0.1);
  EXPECT_EQ(readied(), 0);

  driver.Move(gate);
  player.Wait(0.1);
  driver.Press(gate);
  driver.Release(gate);
  driver.Move(aside);
  player.Wait(0.1);
  EXPECT_EQ(player.Room(), "rm_hall");
  EXPECT_GT(readied(), 0);
  player.Settle();
  EXPECT_EQ(player.Room(), "rm_wintercastle");
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// As the dagger opens it, the shut book turns edge-on before the open one unfolds: never two books at once.
TEST(Book, OpensWithoutShowingTwice) {
  Player player(SavedBefore(CHAPTER_1, "use_dagger", "rm_book"), "level1");
  player.Settle();
  engine::Scene& scene = player.Drive().GetEngine().scene;
  // How wide the shut one shows as it turns; the open one has no input area, and unfolds by its scale.
  const auto width = [&](const char* book) {
    const auto bounds = scene[book].Exists() ? scene[book].ScreenBounds() : std::nullopt;
    return bounds && player.Sees(book) ? bounds->w : 0.0;
  };
  const double shut = width("anm_book_open");
  ASSERT_GT(shut, 0);
  ShowItem(player, "inv_dagger");
  player.Drag("inv_dagger", "obj_book_use_dagger");
  int ticks = 0;
  for (; !player.Sees("obj_int_dialog_video_input") && ticks < 600; ++ticks) {
    const bool shut_shows = width("anm_book_open") > 0.15 * shut;
    const engine::Object unfolding = scene["obj_book_open"];
    const bool open_shows = unfolding->alpha > 0.05 && std::abs(unfolding->scale.x) > 0.15;
    EXPECT_FALSE(shut_shows && open_shows) << "both at tick " << ticks;
    player.Wait(engine::Engine::STEP);
  }
  EXPECT_LT(ticks, 600) << "the flashback did not come";
}

// Where the ravens sat, once they are gone, the book is not called done while its clasp still wants the
// dagger.
TEST(Book, WhereTheRavensSatSaysTheyHaveFlown) {
  Player player(SavedBefore(CHAPTER_1, "use_dagger", "rm_book"), "level1");
  player.Settle();
  for (const Vec2 perch : {Vec2{240, 400}, Vec2{790, 400}}) {
    player.ClickAt(perch);
    player.Wait(1);
    EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text(), "bbt_book_use_pet2_done");
  }
}

TEST(Book, TheTokenIsTakenOnlyWhenTheBookHasClosed) {
  Player player(SavedBefore(CHAPTER_1, "use_dagger", "rm_hall"), "level1");
  player.Settle();
  ShowItem(player, "inv_dagger");
  player.Drag("inv_dagger", "grm_hall_book");
  player.Settle();
  ASSERT_EQ(player.Room(), "rm_book");
  DoStep(player, "use_dagger");
  player.Click("spr_book_gargoyletoken");
  player.Wait(2);
  player.Look("hall-book-speaks");

  player.Restart();
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_gargoyletoken")));
  DoStep(player, "get_gargoyletoken");
  EXPECT_EQ(player.Room(), "rm_hall");
  EXPECT_FALSE(player.Exists("grm_hall_book"));
  EXPECT_THAT(player.Inventory(), Contains("inv_gargoyletoken"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

}  // namespace
}  // namespace play
