// The door's sliding bars, in the story and in the replay.
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "game/kernel/click_messages.h"
#include "game/levels/level2/block_board.h"
#include "support/moves.h"
#include "support/moves/door_path.h"
#include "support/saved_game.h"
#include "support/variant_test.h"

namespace play {
namespace {

using game::level2::BlockBoard;

class DoorRoom : public VariantTest {
 protected:
  DoorRoom() : VariantTest("mg") { player.Settle(); }

  Vec2 Pos(int bar) {
    return player.Drive().GetEngine().scene[Name("spr", engine::Format("object{}", bar))]->pos;
  }

  // Bar 4 is held and drawn a cell down; `then` comes at once after the let-go.
  void PullBarFourDown(const std::function<void()>& then = {}) {
    const Vec2 from = Pos(4);
    player.Drive().Move(from);
    player.Drive().Press(from);
    player.Drive().Move(from + Vec2{0, DOOR_CELL});
    player.Wait(0.06);
    player.Drive().Release(from + Vec2{0, DOOR_CELL});
    if (then) then();
  }

  Player player{Unplayed(), LevelName()};
};

PLAY_IN_STORY_AND_REPLAY(DoorRoom, "doorroom");

// A reset that comes while a bar still slides to its next cell puts it back at the start, where the board
// counts it, and not where the slide was going.
TEST_P(DoorRoom, AResetDuringASlidePutsEveryBarAtTheStart) {
  PullBarFourDown();
  ASSERT_TRUE(player.Await([&] { return player.CanPress(Player::RESET_BUTTON); }, 5));
  player.Reset();
  player.WaitUntilFree();
  const Vec2 reset = player.Drive().Point(Player::RESET_BUTTON).value();
  PullBarFourDown([&] {
    player.Drive().Move(reset);
    player.Drive().Press(reset);
    player.Drive().Release(reset);
  });
  player.Wait(1);
  const BlockBoard start;
  for (int bar = 1; bar <= BlockBoard::BARS; ++bar) {
    const Vec2 at = Pos(bar);
    const Vec2 home = DoorCellPos(start.At(bar));
    EXPECT_NEAR(at.x, home.x, 1) << bar;
    EXPECT_NEAR(at.y, home.y, 1) << bar;
  }
}

// A bar follows the hand from where it was taken: bar 4, three cells long, held by its lowest cell does not
// move at the press, and drawn a little over half a cell down it slides one cell, where two lie free below.
TEST_P(DoorRoom, ABarHeldByItsFarEndFollowsTheHandFromThere) {
  const Vec2 top = Pos(4);
  const Vec2 bottom = top + Vec2{0, 2 * DOOR_CELL};
  player.Drive().Move(bottom);
  player.Drive().Press(bottom);
  player.Wait(0.3);
  EXPECT_NEAR(Pos(4).y, top.y, 1) << "the bar moved at the press";
  player.Drive().Move(bottom + Vec2{0, 0.6 * DOOR_CELL});
  player.Wait(0.3);
  player.Drive().Release(bottom + Vec2{0, 0.6 * DOOR_CELL});
  player.Wait(0.3);
  EXPECT_NEAR(Pos(4).y, top.y + DOOR_CELL, 1);
}

// A drag quicker than the bar's steps, let go before it has caught up, still takes the bar as far as the hand
// went: bar 4 drawn two cells down at once lies two cells down.
TEST_P(DoorRoom, AQuickDragTakesTheBarAsFarAsTheHandWent) {
  const Vec2 top = Pos(4);
  player.Drive().Move(top);
  player.Drive().Press(top);
  player.Drive().Move(top + Vec2{0, DOOR_CELL});
  player.Drive().Move(top + Vec2{0, 2 * DOOR_CELL});
  player.Drive().Release(top + Vec2{0, 2 * DOOR_CELL});
  player.Wait(0.5);
  EXPECT_NEAR(Pos(4).y, top.y + 2 * DOOR_CELL, 1);
}

// A held bar shows an arrow on each side where it may step, across its length as well as along it: at the
// start the long bar 9, lying along row 4 between the wall and bar 5, may only go down, and bar 8 upright
// only up; let go, the arrows go.
TEST_P(DoorRoom, AHeldBarShowsTheWaysItMayStep) {
  const auto ways = [&] {
    std::string shown;
    for (const char* side : {"left", "right", "up", "down"})
      if (player.Sees(Name("spr", engine::Format("way_{}", side))))
        shown += shown.empty() ? side : std::string(" ") + side;
    return shown;
  };
  EXPECT_EQ(ways(), "") << "before a bar is held";
  for (const auto& [bar, shown] : std::vector<std::pair<int, std::string>>{{9, "down"}, {8, "up"}}) {
    const Vec2 at = Pos(bar);
    player.Drive().Move(at);
    player.Drive().Press(at);
    player.Wait(0.1);
    EXPECT_EQ(ways(), shown) << bar;
    player.Drive().Release(at);
    player.Wait(0.1);
    EXPECT_EQ(ways(), "") << bar << " let go";
  }
}

// Casual play shows which bars stand in the key bar's way out along its row: at the start the four between
// it and the opening glow, a bar pulled out of that row no longer does, and the dotted way shows through
// where the row is clear. Hardcore play shows neither.
TEST_P(DoorRoom, CasualPlayShowsTheBarsInTheKeysWay) {
  const auto glowing = [](Player& player, const std::string& bar_prefix) {
    std::vector<int> bars;
    for (int bar = 1; bar <= BlockBoard::BARS; ++bar)
      if (player.Sees(engine::Format("{}{}_in_way", bar_prefix, bar))) bars.push_back(bar);
    return bars;
  };
  const std::string bars = Name("spr", "object");
  EXPECT_EQ(glowing(player, bars), (std::vector<int>{1, 4, 6, 8}));
  EXPECT_TRUE(player.Sees(Name("spr", "key_track")));
  PullBarFourDown();
  player.Wait(0.3);
  EXPECT_EQ(glowing(player, bars), (std::vector<int>{1, 4, 6, 8}))
      << "a cell down, it still stands in the row";
  PullBarFourDown();
  player.Wait(0.3);
  EXPECT_EQ(glowing(player, bars), (std::vector<int>{1, 6, 8}));

  drive::DriverOptions hard = Unplayed();
  (*hard.profile)["gamemode"] = static_cast<int>(game::GameMode::HARDCORE);
  Player hardcore(hard, LevelName());
  hardcore.Settle();
  EXPECT_TRUE(glowing(hardcore, bars).empty());
  EXPECT_FALSE(hardcore.Sees(Name("spr", "key_track")));
}

// The key bar let go at the opening goes on out by itself: the pull that would take it out is not needed.
TEST_P(DoorRoom, TheKeyLetGoAtTheOpeningGoesOut) {
  const auto won = [&] { return player.Room() == WonRoom("rm_house"); };
  std::size_t moves = 0;
  while (!won() && moves < DOOR_PATH.size()) {
    MakeMove(player, word);
    ++moves;
    player.Await(won, 4);
  }
  EXPECT_TRUE(won());
  EXPECT_EQ(moves, DOOR_PATH.size() - 1);
}

// The freed key slides from the board's opening into the door's lock, left of the board, and turns there.
TEST_P(DoorRoom, TheFreedKeyTurnsInTheDoorsLock) {
  if (!InStory()) GTEST_SKIP() << "the key's turn is watched in the story";
  const std::string key = Name("anm", "key");
  const engine::Object shown = player.Drive().GetEngine().scene[key];
  for (std::size_t moves = 0; !shown->visible && moves < DOOR_PATH.size(); ++moves) {
    MakeMove(player, word);
    player.Await([&] { return shown->visible; }, 2);
  }
  ASSERT_TRUE(shown->visible);
  const double opening = BlockBoard::FIRST_CELL.x - BlockBoard::CELL / 2;
  Vec2 at;
  for (int tick = 0; tick < 40 && shown->visible; ++tick) {
    const engine::Rect drawn = shown.ScreenBounds().value_or(engine::Rect{});
    at = {drawn.x + drawn.w / 2, drawn.y + drawn.h / 2};
    EXPECT_LE(at.x, opening + 2) << "the key stays off the board";
    player.Wait(0.05);
  }
  EXPECT_NEAR(at.x, 360, 3) << "it ends in the lock";
}

}  // namespace
}  // namespace play
