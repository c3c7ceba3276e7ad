/*
 * Plays a scene of three boards with four pieces each, after which a bellows has to be taken, in
 * both story and replay. One test clicks through a fresh game and the other loads saves with five
 * and with twelve finds. Object names and saved finds come from the same board and piece numbers,
 * both counted from 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/level2/chapter2.h"
#include "support/variant_test.h"

namespace play {
namespace {

std::string Piece(int board, int piece) { return engine::Format("obj_{}_{}", board, piece); }

class Hold : public VariantTest {
 protected:
  Hold() : VariantTest("ho") { player.Settle(); }

  std::string Sprite(std::string_view rest) const { return Name("spr", rest); }
  std::string Slot(int board, int piece) const {
    return Sprite(engine::Format("taskpanel_{}_{}", board, piece));
  }
  std::string Board(int board) const { return Sprite(engine::Format("taskpanel_{}", board)); }

  // A game saved in the scene with these pieces found.
  drive::DriverOptions Resumed(const std::vector<std::pair<int, int>>& pieces) const {
    // Starts from the unplayed save and overwrites two records in the progress set of the variant
    // under test: the opening becomes done, the scene started but not won.
    drive::DriverOptions saved = Unplayed();
    Value& set = (*saved.profile)["progress"][InStory() ? "std" : "scr"];
    set["opn_" + word] = Value::Table{{"done", 1}, {"start", 0}};
    Value& record = set[win] = Value::Table{{"done", 0}, {"start", 1}};
    for (const auto& [board, piece] : pieces) {
      record["found"].Append(
          Value::Table{{"task", Piece(board, piece)}, {"object", Sprite(Piece(board, piece))}});
    }
    return saved;
  }

  Player player{Unplayed(), LevelName()};
};

PLAY_IN_STORY_AND_REPLAY(Hold, "holdroom");

TEST_P(Hold, TheLastPiecesTogetherCallTheBellowsOnceWithInputLocked) {
  EXPECT_FALSE(player.CanPress(Sprite("bellows")));
  for (int board = 1; board <= 3; ++board) EXPECT_FALSE(player.Sees(Board(board)));
  // Ten clicks find boards 1 and 2 and half of board 3: n = 9 gives 9 / 4 + 1 = 3 and 9 % 4 + 1 =
  // 2, which leaves pieces 3 and 4 of that board.
  for (int n = 0; n < 10; ++n) player.Click(Sprite(Piece(n / 4 + 1, n % 4 + 1)));
  player.Wait(3);
  EXPECT_TRUE(player.Sees(Board(1)));
  EXPECT_FALSE(player.Sees(Board(3)));
  EXPECT_FALSE(player.Sees(Slot(3, 2)));
  EXPECT_TRUE(player.Sees(Slot(3, 3)));

  player.Click(Sprite(Piece(3, 3)));
  player.Click(Sprite(Piece(3, 4)));
  // From the twelfth find nothing may be pressed, not even the way out, until the bellows is found.
  EXPECT_TRUE(player.Locked());
  double alpha = 0;
  bool shown = false;
  ASSERT_TRUE(player.Await([&] {
    // The end is checked first, because the lock is only required until the scene is won or left.
    if (player.Done(win) || player.Room() != room) return true;
    EXPECT_TRUE(player.Locked());
    const Value bellows = player.Drive().Object(Sprite("bellows"));
    if (bellows.Get("visible").IsSet()) {
      // Its fade-in never starts again.
      const double now = bellows.Get("alpha").Number().value_or(0);
      EXPECT_GE(now, alpha);
      // Here alpha still holds the previous poll's value, so the picture is taken at the poll that
      // crosses one half.
      if (alpha < 0.5 && now >= 0.5) player.Look("hold-bellows-coming");
      alpha = now;
      shown = true;
    }
    return false;
  }));
  // Without this, a bellows that never became visible would pass, as the checks on its alpha would
  // not have run.
  EXPECT_TRUE(shown);
  player.Settle();
  EXPECT_EQ(player.Room(), WonRoom("rm_aircraft"));
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
  if (!InStory()) return;
  EXPECT_THAT(player.Inventory(), testing::Contains("inv_bellows"));
  EXPECT_FALSE(player.CanPress("gho_aircraft_holdroom"));
}

TEST_P(Hold, AResumedSceneShowsItsPanelFromItsFinds) {
  Player five(Resumed({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}}), LevelName());
  five.Settle();
  five.Look("hold-five-in");
  EXPECT_TRUE(five.Sees(Board(1)));
  EXPECT_FALSE(five.Sees(Board(2)));
  EXPECT_FALSE(five.Sees(Slot(2, 1)));
  EXPECT_TRUE(five.Sees(Slot(2, 2)));
  EXPECT_FALSE(five.Exists(Sprite(Piece(2, 1))) && five.CanPress(Sprite(Piece(2, 1))));
  EXPECT_FALSE(five.CanPress(Sprite("bellows")));

  // All twelve in, and the bellows not yet found: it waits for a press, which wins the scene.
  std::vector<std::pair<int, int>> all;
  for (int n = 0; n < 12; ++n) all.emplace_back(n / 4 + 1, n % 4 + 1);
  Player twelve(Resumed(all), LevelName());
  twelve.Settle();
  // Board 1 shows when complete among five finds, but with all twelve in no board does.
  for (int board = 1; board <= 3; ++board) EXPECT_FALSE(twelve.Sees(Board(board)));
  ASSERT_TRUE(twelve.CanPress(Sprite("bellows")));
  twelve.Click(Sprite("bellows"));
  twelve.Settle();
  EXPECT_EQ(twelve.Room(), WonRoom("rm_aircraft"));
  EXPECT_THAT(twelve.Misses(), testing::IsEmpty());
}

}  // namespace
}  // namespace play
