/*
 * Runs the level of replayed puzzles, "levelscr", from profiles that SavedInReplay makes for one
 * room. The tests check which buttons a replayed room offers, which records stand ready, and where
 * the player comes out. The back key, the escape key and a restart after a win all lead to the
 * mystery room, whose "state" lists the scenes won, while a scene's finds stay in its own record.
 */
#include "engine/notices.h"
#include "game/levels/menu/menu_fixture.h"
#include "support/moves.h"

namespace play {
namespace {

TEST(ReplayLevel, OffersAHintInASceneAndRulesInAPuzzleButNeverASkip) {
  for (const std::string room : {"ho_magichos_scr", "mg_entrymg_scr"}) {
    SCOPED_TRACE(room);
    Player player(SavedInReplay(room), "levelscr");
    player.Wait(2);
    EXPECT_EQ(player.Room(), room);
    // The room's prefix decides both: the "ho_" scene must have the hint and no info button, the
    // "mg_" puzzle the reverse.
    EXPECT_EQ(player.CanPress("obj_int_button_hint_button"), room.starts_with("ho_"));
    EXPECT_EQ(player.Sees("obj_int_button_info_impl"), room.starts_with("mg_"));
    for (const char* widget : {"int_button_skip", "int_button_menu", "int_inventory"})
      EXPECT_FALSE(player.Exists(widget)) << widget;
  }
}

TEST(ReplayLevel, KeepsRecordsForTheLastReplaysAndOpensThem) {
  Player player(SavedInReplay("ho_chesthos_scr"), "levelscr");
  // These steps belong to other rooms than the one saved, yet their records must be there already,
  // neither started nor done.
  for (const char* step : {"opn_miracletree_scr", "win_miracletree_scr", "win_acquarium_scr"})
    EXPECT_EQ(player.Record(step).ToJson(), R"({"done":0,"start":0})") << step;

  Player late(SavedInReplay("ho_acquarium_scr"), "levelscr");
  late.Wait(1);
  EXPECT_EQ(late.Room(), "ho_acquarium_scr");
}

TEST(ReplayLevel, TheBackKeyLeadsFromASceneToTheMysteryRoomAndKeepsItsFinds) {
  drive::DriverOptions options = SavedInReplay("ho_picturehos_scr");
  options.facts.device = engine::Device::ANDROID;
  Player player(options, "levelscr");
  player.Click("spr_picturehos_scr_obj_1");
  player.Drive().Key(engine::KEY_BROWSER_BACK);
  player.Wait(1);
  EXPECT_EQ(player.Room(), "rm_mysteryroom");
  // One find is not a win, so it stays in the scene's record and the mystery room's list remains
  // empty.
  EXPECT_EQ(player.Record("win_picturehos_scr").Get("found").Items().size(), 1);
  EXPECT_TRUE(player.Record("mysteryroom").Get("state").Items().empty());
}

TEST(ReplayLevel, EscLeadsFromAReplayedSceneOrPuzzleToTheMysteryRoom) {
  for (const std::string room : {"ho_chesthos_scr", "mg_entrymg_scr"}) {
    Player player(SavedInReplay(room), "levelscr");
    player.Wait(2);
    ASSERT_EQ(player.Room(), room);
    player.Drive().Key(engine::KEY_ESCAPE);
    player.Wait(1);
    EXPECT_EQ(player.Room(), "rm_mysteryroom") << room;
  }
}

// Closed in the second after the last find, while the scene fades out won, and continued in the replay level:
// the replay leads back to the mystery room, which has it won, not into its own scene or another.
TEST(ReplayLevel, AReplayClosedWhileItsWinPlaysGoesOnInTheMysteryRoom) {
  // Thrown from the tick hook, this leaves Solve at the first tick that has the win recorded,
  // before the scene can play out its end.
  struct Closed {};
  Player player(SavedInReplay("ho_holdroom_scr"), "levelscr");
  player.on_tick = [&] {
    if (player.Done("win_holdroom_scr")) throw Closed();
  };
  EXPECT_THROW(Solve(player, "holdroom_scr"), Closed);
  // The record stays done after the restart, so a hook left in place would throw again at the next
  // tick.
  player.on_tick = {};
  ASSERT_EQ(player.Room(), "ho_holdroom_scr");
  player.Restart();
  player.Settle();
  EXPECT_EQ(player.Room(), "rm_mysteryroom");
  EXPECT_EQ(player.Record("mysteryroom").Get("state").ToJson(), R"(["ho_holdroom_scr"])");
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

}  // namespace
}  // namespace play
