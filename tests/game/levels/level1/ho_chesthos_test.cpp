#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include "engine/pointer.h"
#include "support/scene_test.h"
#include "support/story.h"

namespace play {
namespace {

class Chest : public SceneTest {
 protected:
  void FindQuickly(std::initializer_list<const char*> objects) {
    for (const std::string object : objects) {
      player.Click(Sprite("objects_" + object));
      player.Wait(0.15);
    }
  }
  void OpenDiary() {
    player.Drag(Sprite("key"), Name("obj", "use_key"));
    player.Click(Name("gzz", "diary"));
    player.Settle();
  }
};

PLAY_IN_STORY_AND_REPLAY(Chest, "chesthos");

TEST_P(Chest, FindsDuringASlideLeaveTheIconsInTheirPlaces) {
  const Vec2 first_place = player.Center(Sprite("icon_1"));
  const Vec2 third_place = player.Center(Sprite("icon_3"));
  FindQuickly({"3_1", "1_1", "5_1", "3_2", "2_1", "1_2", "5_2"});
  player.Wait(3);

  for (const bool restarted : {false, true}) {
    if (restarted) Restart();
    EXPECT_EQ(player.Center(Sprite("icon_2")), first_place);
    EXPECT_EQ(player.Center(Sprite("icon_6")), third_place);
    EXPECT_FALSE(player.Exists(Sprite("icon_5")));
  }
}

// A press on the locked diary, on its cover or its lock, says that the key lies in the chest.
TEST_P(Chest, OnlyTheKeyOnItsLockOpensTheDiary) {
  const Vec2 diary = player.Center(Sprite("diary"));
  for (const Vec2 at : {diary, player.Center(Sprite("diary_lock")), diary + Vec2{-40, -50}}) {
    EXPECT_EQ(Answer(player, [&] { player.ClickAt(at); }), "bbt_chesthos_use_key") << at.x << "," << at.y;
  }
  const Vec2 home = player.Center(Sprite("key"));
  player.DragTo(Sprite("key"), home + Vec2{-150, 0});
  player.Settle();
  EXPECT_EQ(player.Center(Sprite("key")), home);
  EXPECT_FALSE(player.CanPress(Name("gzz", "diary")));

  OpenDiary();
  EXPECT_THAT(player.Zones(), testing::ElementsAre(Name("zz", "diary")));
  EXPECT_FALSE(player.CanPress(Sprite("objects_4_1")));
}

// A flick that presses, jumps to the lock and lets go between two ticks.
TEST_P(Chest, AQuickPressAndMoveCarriesTheKeyAsFarAsASlowOne) {
  const Vec2 lock = player.Center(Name("obj", "use_key"));
  const Vec2 from = player.Center(Sprite("key")) + Vec2{22, -22};  // near its bit, off the middle
  player.Drive().Press(from);
  player.Drive().Move(lock);
  player.Drive().Release(lock);
  player.Settle();
  EXPECT_TRUE(player.CanPress(Name("gzz", "diary")));
}

TEST_P(Chest, APieceSnapsFromNearbyAndOtherwiseStaysWhereItFell) {
  OpenDiary();
  const Vec2 target = player.Center(Name("obj", "puzzle_hint_1"));
  player.DragTo(Sprite("puzzle_1_clone"), target + Vec2{60, 0});
  Restart();
  player.Click(Name("gzz", "diary"));
  player.Settle();
  EXPECT_EQ(player.Center(Sprite("puzzle_1")), (target + Vec2{60, 0}));

  player.DragTo(Sprite("puzzle_1_clone"), target + Vec2{59, 59});
  player.Settle();
  EXPECT_EQ(player.Center(Sprite("puzzle_1")), target);
  EXPECT_FALSE(player.CanPress(Sprite("puzzle_1_clone")));
}

// Let go over a cell that another piece fills, a piece does not lie on top of it: it goes back to its start.
TEST_P(Chest, APieceLetGoOnAFilledCellGoesBackToItsStart) {
  OpenDiary();
  const Vec2 filled = player.Center(Name("obj", "puzzle_hint_1"));
  player.DragTo(Sprite("puzzle_1_clone"), filled);
  player.Settle();
  const Vec2 start = player.Center(Sprite("puzzle_2"));
  player.DragTo(Sprite("puzzle_2_clone"), filled + Vec2{10, 10});
  player.Settle();
  EXPECT_EQ(player.Center(Sprite("puzzle_2")), start);
  EXPECT_EQ(player.Center(Sprite("puzzle_1")), filled);
  EXPECT_TRUE(player.CanPress(Sprite("puzzle_2_clone")));
}

TEST_P(Chest, TheClothWaitsForTheTwelfthFindAndTheSawForTheCloth) {
  PlayUntil([&] { return Saved("found").Items().size() == 11; });
  player.Wait(3);
  EXPECT_FALSE(player.CanPress(Name("obj", "clk_saw")));
  // Pressed before its turn, the cloth says that the list comes first.
  EXPECT_EQ(RemarkOn(player, Name("anm", "saw")), "bbt_chesthos_cloth");
  EXPECT_EQ(player.Done("get_int_diary"), InStory());

  PlayUntil([&] { return Saved("found").Items().size() == 12; });
  Restart();
  EXPECT_FALSE(player.CanPress(Sprite("object_main")));
  player.Click(Name("obj", "clk_saw"));
  player.Settle();
  const auto line = [&] { return player.Drive().Object(Name("txt", "main_task")).Get("text"); };
  EXPECT_EQ(line(), Value("str_chesthos_main_task_found")) << "the cloth is off: it says what lay under it";
  Restart();
  EXPECT_TRUE(player.CanPress(Sprite("object_main")));
  EXPECT_EQ(line(), Value("str_chesthos_main_task_found"));
}

// A player who leaves at any moment of the twelfth find's flight and count finds the cloth offered on the way
// back.
TEST_P(Chest, TheClothIsOfferedToAPlayerWhoLeftAtTheTwelfthFind) {
  if (!InStory()) GTEST_SKIP() << "a replay's scene is left only by its win";
  constexpr double LONGEST = 2;
  for (double wait = 0; wait <= LONGEST; wait += 0.1) {
    SCOPED_TRACE(testing::Message() << "left after " << wait << " s");
    Player visit(Unplayed(), LevelName());
    visit.Settle();
    for (std::size_t found = 0; found < 12;) {
      MakeMove(visit, word);
      found = visit.Record(win).Get("found").Items().size();
      if (found < 12) visit.Settle();
    }
    visit.Wait(wait);
    visit.Click("grm_chesthos_grove");
    visit.Settle();
    visit.Click("gho_grove_chesthos");
    visit.Settle();
    EXPECT_TRUE(visit.Sees(Name("txt", "main_task")));
    EXPECT_TRUE(visit.CanPress(Name("obj", "clk_saw")));
  }
}

// The scene's time runs on while its diary is open: a scene won quickly but for a long look at the diary is
// not won within the three minutes of a streak.
TEST_P(Chest, TheDiaryOpenCountsInTheScenesTime) {
  if (!InStory()) GTEST_SKIP() << "a replay's win counts no time";
  OpenDiary();
  player.Wait(200);
  Solve(player, word);
  player.Settle();
  ASSERT_TRUE(player.Done(win));
  const Value count = player.Drive().Profile().Get("achievements").Get("count");
  EXPECT_EQ(count.Get("win_ho").Int(), 1);
  EXPECT_EQ(count.Get("ho_3").Int().value_or(0), 0);
}

}  // namespace
}  // namespace play
