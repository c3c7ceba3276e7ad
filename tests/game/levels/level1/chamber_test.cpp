/*
 * Follows the chamber from the farewell scene through its chest, painting and gargoyle, each test
 * starting from a profile placed before or after a named step. The tests perform steps through the
 * story helpers or by pressing raw screen points, then check the inventory, the zones still open
 * and the remarks spoken. Several finish by requiring that the player recorded no misses. Where
 * two Players appear in one test, they are separate games with separate progress.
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
  Player player(SavedBefore(CHAPTER_1, "see_tragedy", "rm_chamber"), "level1");
  // Without this the helpers would be free to skip the scene that the test means to watch.
  player.skips_scenes = false;
  ASSERT_TRUE(player.Await([&] { return player.Done("see_tragedy"); }, 20));
  for (int phrase = 1; phrase <= 4; ++phrase) {
    player.Wait(1.5);
    player.Look(Format("chamber-phrase{}", phrase));
    // The clicks after phrases 1 to 3 move the talk on; by the fourth pass the speaker has to be
    // out of sight, so there is nothing left to click.
    EXPECT_EQ(player.Sees("obj_int_dialog_character"), phrase < 4);
    if (phrase < 4) player.ClickAt({512, 300});
  }
  player.Settle();
  player.Look("chamber-alone");

  EXPECT_TRUE(player.Done("see_dying"));
  EXPECT_THAT(player.Inventory(), Contains("inv_magicwatchpart").Times(1));
  // This reads the object's own flag, not what Sees reports, which was false at the fourth phrase.
  EXPECT_TRUE(player.Drive().Object("obj_int_dialog_character").Get("visible").IsSet());
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(Chamber, ASkippedVideoEndsOnceAndAnInterruptedTalkStartsAgain) {
  Player player(SavedBefore(CHAPTER_1, "see_tragedy", "rm_chamber"), "level1");
  player.Wait(2);
  player.Click("obj_int_dialog_video_skip");
  player.Wait(1.5);
  player.ClickAt({512, 300});
  player.Wait(1);
  player.ClickAt({512, 300});
  player.Wait(20);
  EXPECT_TRUE(player.Sees("obj_chamber_dying_dying_item"));

  // The restart comes after two clicks, with the talk under way and its item on show. The talk
  // must open again from its first picture, and the item must not be in the bar until it has been
  // played through.
  player.Restart();
  player.Wait(2);
  EXPECT_TRUE(player.Sees("obj_chamber_dying_dying"));
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_magicwatchpart")));
  player.Settle();
  EXPECT_THAT(player.Inventory(), Contains("inv_magicwatchpart"));
}

// What is drawn about the room and not taken still answers a press, anywhere on it.
TEST(Chamber, TheBannerBooksAndScrollEachSayAWord) {
  Player player(SavedAfter(CHAPTER_1, {"see_dying"}, "rm_chamber"), "level1");
  // Two points on each thing, set apart from each other, catch an input area that covers only part
  // of the drawing.
  const struct {
    Vec2 point;
    const char* remark;
  } presses[] = {
      {{130, 150}, "bbt_chamber_banner"}, {{92, 226}, "bbt_chamber_banner"},
      {{250, 548}, "bbt_chamber_books"},  {{226, 536}, "bbt_chamber_books"},
      {{298, 578}, "bbt_chamber_scroll"}, {{314, 592}, "bbt_chamber_scroll"},
  };
  for (const auto& [point, remark] : presses) {
    EXPECT_EQ(Answer(player, [&] { player.ClickAt(point); }), remark) << point.x << "," << point.y;
  }
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(Chamber, TheChestAndThePaintingOpen) {
  Player player(SavedAfter(CHAPTER_1, {"get_chestamulet1", "get_chestamulet2"}, "rm_chamber"), "level1");
  for (const char* step : {"use_chestamulet2", "use_chestamulet1", "get_picturekey1", "get_coin"}) {
    DoStep(player, step);
    player.Look(Format("chamber-after-{}", step));
  }
  EXPECT_FALSE(player.Exists("gzz_chamber_livingchest"));
  EXPECT_THAT(player.Misses(), IsEmpty());

  // A second game, since the painting needs both picture keys in hand and the first profile was
  // made for the chest. Each key is put in before it is turned, and the painting's own puzzle
  // comes last.
  Player later(SavedAfter(CHAPTER_1, {"get_picturekey1", "get_picturekey2"}, "rm_chamber"), "level1");
  for (const char* step :
       {"use_picturekey2", "clk_picturekey2", "use_picturekey1", "clk_picturekey1", "win_picturehos"}) {
    DoStep(later, step);
    later.Look(Format("chamber-after-{}", step));
    // A turned key is drawn turned in the room's view as in the close-up, while the painting's doors still
    // hold it.
    if (const std::string turned = step; turned.starts_with("clk_")) {
      // The step's last character is the key's number: clk_picturekey2 gives
      // spr_chamber_picture_key2 here and spr_picture_key_2_1 in the close-up.
      const std::string room_key = Format("spr_chamber_picture_key{}", turned.back());
      const auto angle = [&](const std::string& name) {
        // A missing angle counts as 0, so it fails the first check below instead of passing as a
        // turned key.
        return later.Drive().Object(name).Get("angle").Number().value_or(0);
      };
      if (!later.Exists(room_key)) continue;
      EXPECT_NE(angle(room_key), 0) << step;
      EXPECT_EQ(angle(room_key), angle(Format("spr_picture_key_{}_1", turned.back()))) << step;
    }
  }
  EXPECT_THAT(later.Inventory(), Contains("inv_dagger"));
  EXPECT_FALSE(later.Exists("gho_chamber_picturehos"));
  EXPECT_THAT(later.Misses(), IsEmpty());
}

// The tongs dropped on the gargoyle in the room go to the ice by themselves, as the close-up opens: she says
// what they did, or the cuckoo would seem to have come out on its own.
TEST(Chamber, TongsDroppedOnTheGargoyleSayWhatTheyDid) {
  Player player(SavedBefore(CHAPTER_1, "use_tongs1", "rm_chamber"), "level1");
  player.Settle();
  ShowItem(player, "inv_tongs");
  player.Drag("inv_tongs", "gzz_chamber_gargoyle");
  player.Wait(3);
  EXPECT_TRUE(player.Done("use_tongs1"));
  EXPECT_EQ(player.Drive().Object("txt_int_blackbartext").Get("text").Text(), "bbt_gargoyle_use_tongs1_done");
}

TEST(Chamber, TheGargoyleLeavesNothingBehind) {
  Player early(SavedBefore(CHAPTER_1, "use_tongs1", "rm_chamber"), "level1");
  DoStep(early, "use_tongs1");
  // The tongs must stay in the bar beside the cuckoo they freed, as a later step may still want
  // them.
  EXPECT_THAT(early.Inventory(), IsSupersetOf({"inv_tongs", "inv_cuckoo"}));
  EXPECT_THAT(early.Misses(), IsEmpty());

  Player player(SavedBefore(CHAPTER_1, "use_gargoyletoken", "rm_chamber"), "level1");
  DoStep(player, "use_gargoyletoken");
  player.Look("chamber-after-use_gargoyletoken");
  DoStep(player, "get_timeamulet");
  EXPECT_THAT(player.Inventory(), IsSupersetOf({"inv_timeamulet", "inv_cloth"}));
  // Taking the amulet does not close the zone while its collectible is left; only after Collect
  // may the gate vanish from the room.
  EXPECT_THAT(player.Zones(), ElementsAre("zz_gargoyle"));
  Collect(player, "spr_gargoyle_collect");
  EXPECT_FALSE(player.Exists("gzz_chamber_gargoyle"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

}  // namespace
}  // namespace play
