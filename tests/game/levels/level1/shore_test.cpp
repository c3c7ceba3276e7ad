/*
 * Plays the shore of the first level through a Player that is started from a saved game. A test
 * names the story steps that are already done, or the one step still ahead, and so begins in the
 * middle of the chapter. DoStep then plays whole steps, while clicks, drags and Look work at a
 * finer grain, and the checks read rooms, remarks, inventory and what can be pressed. Scenes take
 * time, so Settle, Wait or WaitUntilFree has to come before a check on what a scene leaves behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Shore, TheMortarAndTheSabreLeadIntoTheCave) {
  Player player(
      SavedAfter(CHAPTER_1, {"opn_shore", "get_pet", "get_barrelamulet1", "use_storekey", "use_pet3"},
                 "rm_shore"),
      "level1");
  // Set before the first wait, since the look named shore-cavern is taken while time is still
  // passing, and shore-start only after Settle.
  player.skips_scenes = false;
  player.Wait(3);
  player.Look("shore-cavern");
  player.Settle();
  player.Look("shore-start");
  // The order matters: a find's get step stands ahead of its use step, as get_button1 does before
  // use_button1. Only use_barrelamulet1 has its get step in the saved list above.
  for (const char* step : {"get_ring",          "use_pet4",          "get_staramulet",    "get_button1",
                           "clk_horse_scroll",  "clk_horse_feather", "get_barrelamulet2", "use_button1",
                           "use_barrelamulet2", "use_staramulet",    "get_barrelamulet3", "use_barrelamulet3",
                           "use_barrelamulet1", "get_bullet",        "use_ring",          "get_button2",
                           "use_button2",       "use_bullet",        "clk_mortar",        "get_chargedmortar",
                           "use_chargedmortar", "use_sabre",         "win_timewarp2"}) {
    DoStep(player, step);
    player.Look(std::string("shore-") + step);
  }

  EXPECT_EQ(player.Room(), "rm_caverm");
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// The medal that the rift's win earns waits for the way to the shore, and is told once, on the shore: not
// over the change of rooms and again once the cavern's film is over, as if won twice.
TEST(Shore, TheRiftsMedalIsToldOnce) {
  Player player(SavedBefore(CHAPTER_1, "win_timewarp1", "rm_summercastle"), "level1");
  player.Settle();
  int showings = 0;
  bool up = false;
  std::string told_in;
  // The lambda holds references to the three locals above, which are destroyed before the player,
  // so it is taken off again once the counting is over.
  player.on_tick = [&] {
    const bool now = player.Sees("obj_int_achievements");
    // Counts the moments of appearing, not the ticks: seen as no, yes, yes, no, yes it makes two
    // showings. The room is noted at the same moment, before the player can move on.
    if (now && !up) {
      ++showings;
      told_in = player.Room();
    }
    up = now;
  };
  DoStep(player, "win_timewarp1");
  // The watch goes on after the step, so that a second showing during the cavern's film would be
  // counted too.
  player.Wait(15);
  player.on_tick = {};
  EXPECT_EQ(showings, 1);
  EXPECT_EQ(told_in, "rm_shore");
}

TEST(Shore, ASkippedCavernSceneEndsOnceAndPutsTheViewBack) {
  Player player(SavedAfter(CHAPTER_1, {"opn_shore"}, "rm_shore"), "level1");
  player.Settle();
  ASSERT_TRUE(player.Done("see_cavern"));
  const engine::Object room = player.Drive().GetEngine().scene["rm_shore"];
  // The condition lists what must not come back after the skip: a zoomed or shifted view, or a
  // locked player. Await is therefore expected to give false.
  EXPECT_FALSE(player.Await([&] { return room->scale.x != 1 || room->pos.x != 0 || player.Locked(); }));
  EXPECT_TRUE(player.Sees("spr_shore_cave_close"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(Shore, TheStartledFrogSaysWhatItWasAsItLeaps) {
  Player player(
      SavedAfter(CHAPTER_1, {"use_barrelamulet1", "use_barrelamulet2", "use_barrelamulet3"}, "rm_shore"),
      "level1");
  OpenZone(player, "zz_barrel");
  EXPECT_EQ(RemarkOn(player, "obj_barrel_clk_frog"), "bbt_barrel_frog");
  player.WaitUntilFree();
  // Asked only once the player is free again, when the leap is over and the frog can't be pressed
  // a second time.
  EXPECT_FALSE(player.CanPress("obj_barrel_clk_frog"));
}

// The little shell drawn on the horse's plinth says what it is.
TEST(Shore, TheShellOnThePlinthSaysAWord) {
  Player player(SavedAfter(CHAPTER_1, {"opn_shore"}, "rm_shore"), "level1");
  OpenZone(player, "zz_horse");
  player.Look("shore-horse");
  EXPECT_EQ(RemarkOn(player, "obj_horse_shell"), "bbt_horse_shell");
}

// The barrel holds two finds. With the bullet taken its close-up has to stay open for the ring,
// and only the ring shuts it; the restart then shows that the emptied barrel stays gone from the
// loaded game too.
TEST(Shore, TheBarrelWaitsForTheRing) {
  Player player(
      SavedAfter(CHAPTER_1, {"use_barrelamulet1", "use_barrelamulet2", "use_barrelamulet3"}, "rm_shore"),
      "level1");
  DoStep(player, "get_bullet");
  Collect(player, "spr_barrel_collect");
  EXPECT_THAT(player.Zones(), ElementsAre("zz_barrel"));

  DoStep(player, "get_ring");
  EXPECT_THAT(player.Zones(), IsEmpty());
  player.Restart();
  EXPECT_FALSE(player.Exists("gzz_shore_barrel"));
}

TEST(Shore, ABlastCutShortCanBeFiredAgain) {
  Player player(SavedBefore(CHAPTER_1, "use_chargedmortar", "rm_shore"), "level1");
  Approach(player, "use_chargedmortar");
  ShowItem(player, "inv_chargedmortar");
  player.Drag("inv_chargedmortar", "obj_caveentrance_use_chargedmortar");
  // The wait has to end inside the blast: were the blast over by then, the restart would cut
  // nothing short and the test would prove nothing.
  player.Wait(1.6);
  player.Look("shore-blast");
  player.Restart();
  // An assertion that stops the test, because the step below can't be played without the mortar in
  // the bar.
  ASSERT_THAT(player.Inventory(), Contains("inv_chargedmortar"));

  DoStep(player, "use_chargedmortar");
  player.Look("shore-blasted");
  EXPECT_TRUE(player.CanPress("gmg_shore_timewarp2"));
}

TEST(TimeWarp2, NeedsTheSabreAndStartsOverAfterAWrongArrow) {
  Player player(SavedBefore(CHAPTER_1, "use_sabre", "rm_shore"), "level1");
  Approach(player, "use_sabre");
  EXPECT_EQ(Shown(player), "bbt_timewarp2_use_sabre") << "the still arrows say what they want";
  player.Look("timewarp2-wants-sabre");
  EXPECT_FALSE(player.CanPress("obj_timewarp2_arrow1"));
  EXPECT_FALSE(player.CanPress(Player::RESET_BUTTON));

  DoStep(player, "use_sabre");
  // Arrow 1 followed by arrow 3 is a wrong order. Arrow 1 can be pressed again afterwards, which
  // shows that the puzzle went back to its beginning.
  player.Click("obj_timewarp2_arrow1");
  player.Click("obj_timewarp2_arrow3");
  player.WaitUntilFree();
  EXPECT_TRUE(player.CanPress("obj_timewarp2_arrow1"));
  EXPECT_TRUE(player.CanPress(Player::RESET_BUTTON));
}

TEST(Shore, AStartedPuzzleDoesNotOpenTheCave) {
  // The record is changed before the Player is built from it. With done at 0 and start at 1, the
  // way to the cave must go by done alone, while the puzzle itself stays open to press.
  drive::DriverOptions saved = SavedAfter(CHAPTER_1, {"use_sabre"}, "rm_shore");
  (*saved.profile)["progress"]["std"]["win_timewarp2"] = Value::Table{{"done", 0}, {"start", 1}};
  Player player(saved, "level1");
  player.Settle();
  EXPECT_TRUE(player.CanPress("gmg_shore_timewarp2"));
  EXPECT_FALSE(player.CanPress("grm_shore_caverm"));
}

}  // namespace
}  // namespace play
