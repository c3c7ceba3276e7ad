/*
 * Plays the chamber's scenes and its picture puzzle from saves made just before or after a given
 * step. Most tests do a step, take a look at the screen, and then check the inventory, the open
 * zones and the list of misses. Several restart the game in the middle of something, since what is
 * drawn after that can come only from the saved state. The picture tests click faster than the
 * panel moves, so that finds overlap.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/format.h"
#include "support/moves.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using engine::Format;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

TEST(Chamber, TheFarewellIsWatchedToItsEnd) {
  Player player(SavedBefore("see_tragedy", "rm_chamber"), "level1");
  // With skipping off, the scene runs at its own pace and each phrase has to be clicked away.
  player.skips_scenes = false;
  ASSERT_TRUE(player.Await([&] { return player.Done("see_tragedy"); }, 20));
  for (int phrase = 1; phrase <= 4; ++phrase) {
    player.Wait(1.5);
    player.Look(Format("chamber-phrase{}", phrase));
    // The figure is seen during phrases 1 to 3 and gone at phrase 4, which is therefore not
    // clicked away: three clicks for four phrases.
    EXPECT_EQ(player.Sees("obj_int_dialog_character"), phrase < 4);
    if (phrase < 4) player.ClickAt({512, 300});
  }
  player.Settle();
  player.Look("chamber-alone");

  EXPECT_TRUE(player.Done("see_dying"));
  // Exactly one part may be there, so an ending that ran twice would fail here.
  EXPECT_THAT(player.Inventory(), Contains("inv_magicwatchpart").Times(1));
  // The talk must leave the figure's own flag set again, although the figure was not seen during
  // the last phrase.
  EXPECT_TRUE(player.Drive().Object("obj_int_dialog_character").Get("visible").IsSet());
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(Chamber, ASkippedVideoEndsOnceAndAnInterruptedTalkStartsAgain) {
  Player player(SavedBefore("see_tragedy", "rm_chamber"), "level1");
  player.Wait(2);
  player.Click("obj_int_dialog_video_skip");
  player.Wait(1.5);
  player.ClickAt({512, 300});
  player.Wait(1);
  player.ClickAt({512, 300});
  // The long wait gives a second ending of the skipped video time to show itself before the scene
  // is checked.
  player.Wait(20);
  EXPECT_TRUE(player.Sees("obj_chamber_dying_dying_item"));

  player.Restart();
  player.Wait(2);
  EXPECT_TRUE(player.Sees("obj_chamber_dying_dying"));
  // The talk was not finished before the restart, so the part has not been given. Settling then
  // carries the talk to its end, and the part arrives.
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_magicwatchpart")));
  player.Settle();
  EXPECT_THAT(player.Inventory(), Contains("inv_magicwatchpart"));
}

TEST(Chamber, TheChestAndThePaintingOpen) {
  Player player(SavedAfter({"get_chestamulet1", "get_chestamulet2"}, "rm_chamber"), "level1");
  for (const char* step : {"use_chestamulet2", "use_chestamulet1", "get_picturekey1", "get_coin"}) {
    DoStep(player, step);
    player.Look(Format("chamber-after-{}", step));
  }
  EXPECT_FALSE(player.Exists("gzz_chamber_livingchest"));
  EXPECT_THAT(player.Misses(), IsEmpty());

  // The painting is tested in a game of its own, from a save that already holds both picture keys.
  Player later(SavedAfter({"get_picturekey1", "get_picturekey2"}, "rm_chamber"), "level1");
  for (const char* step :
       {"use_picturekey2", "clk_picturekey2", "use_picturekey1", "clk_picturekey1", "win_picturehos"}) {
    DoStep(later, step);
    later.Look(Format("chamber-after-{}", step));
  }
  EXPECT_THAT(later.Inventory(), Contains("inv_dagger"));
  EXPECT_FALSE(later.Exists("gho_chamber_picturehos"));
  EXPECT_THAT(later.Misses(), IsEmpty());
}

TEST(Chamber, TheGargoyleLeavesNothingBehind) {
  Player early(SavedBefore("use_tongs1", "rm_chamber"), "level1");
  DoStep(early, "use_tongs1");
  EXPECT_THAT(early.Inventory(), IsSupersetOf({"inv_tongs", "inv_cuckoo"}));
  EXPECT_THAT(early.Misses(), IsEmpty());

  Player player(SavedBefore("use_gargoyletoken", "rm_chamber"), "level1");
  DoStep(player, "use_gargoyletoken");
  player.Look("chamber-after-use_gargoyletoken");
  DoStep(player, "get_timeamulet");
  EXPECT_THAT(player.Inventory(), IsSupersetOf({"inv_timeamulet", "inv_cloth"}));
  // The zone stays open after the amulet is taken because something in it is still to be
  // collected. Once that is done, the way into the zone must be gone too.
  EXPECT_THAT(player.Zones(), ElementsAre("zz_gargoyle"));
  Collect(player, "spr_gargoyle_collect");
  EXPECT_FALSE(player.Exists("gzz_chamber_gargoyle"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// Gives the numbers of the objects that can be pressed now, in rising order, so that tests can
// compare the whole list.
std::vector<int> Findable(Player& player) {
  std::vector<int> numbers;
  for (int n = 1; n <= 12; ++n) {
    if (player.CanPress(Format("spr_picturehos_obj_{}", n))) numbers.push_back(n);
  }
  return numbers;
}

// Clicks the objects in the order given with only a tenth of a second between them, so the next
// find comes while the panel is still busy with the last one.
void FindQuickly(Player& player, std::initializer_list<int> numbers) {
  for (const int n : numbers) {
    player.Click(Format("spr_picturehos_obj_{}", n));
    player.Wait(0.1);
  }
}

TEST(PictureScene, FindsDuringASlideLeaveSixIconsInTheirPlaces) {
  Player player(SavedBefore("win_picturehos", "ho_picturehos"), "level1");
  player.Settle();
  EXPECT_THAT(Findable(player), ElementsAre(1, 2, 3, 4, 5, 6));
  // Of the first six, 4 and 6 remain. Four finds bring in four new objects, 7 to 10, which makes
  // six again.
  FindQuickly(player, {5, 1, 3, 2});
  player.Wait(1.5);

  // The same checks run on the live panel and again after a restart, so the panel rebuilt from the
  // save must match the one that slid into place.
  for (const bool restarted : {false, true}) {
    if (restarted) player.Restart();
    player.Settle();
    EXPECT_THAT(Findable(player), ElementsAre(4, 6, 7, 8, 9, 10));
    const auto x = [&](int n) { return player.Center(Format("spr_picturehos_taskpanel_obj_{}", n)).x; };
    // Object 4 has the first of six places and object 10 the last. That is five gaps of 90, or
    // 450.
    EXPECT_NEAR(x(10) - x(4), 5 * 90, 0.01);
  }
}

TEST(PictureScene, TheLastTwoFindsTogetherLiftThePictureOnce) {
  Player player(SavedBefore("win_picturehos", "ho_picturehos"), "level1");
  player.Settle();
  FindQuickly(player, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  player.Wait(1.5);
  // Ten finds leave only 11 and 12, and the second is clicked before the first has been dealt
  // with.
  FindQuickly(player, {12, 11});
  double y = player.Center("spr_picturehos_picture").y;
  ASSERT_TRUE(player.Await([&] {
    if (!player.Exists("spr_picturehos_picture")) return true;
    // The exchange returns the height of the last poll and keeps the new one. The value may only
    // fall, so a lift that began a second time from below would show as a rise.
    const double before = std::exchange(y, player.Center("spr_picturehos_picture").y);
    EXPECT_LE(y, before);
    EXPECT_TRUE(player.Locked());
    return false;
  }));
  player.Look("picturehos-dagger");

  player.Restart();
  player.Settle();
  // The dagger was not taken before the restart, so it must still be there to take.
  EXPECT_TRUE(player.CanPress("spr_picturehos_dagger"));
  player.Click("grm_picturehos_chamber");
  player.Settle();
  player.Look("chamber-dagger");
  EXPECT_TRUE(player.Sees("spr_chamber_picture_dagger"));
  // With the dagger left behind, the way back into the picture has to stay open.
  EXPECT_TRUE(player.CanPress("gho_chamber_picturehos"));
}

}  // namespace
}  // namespace play
