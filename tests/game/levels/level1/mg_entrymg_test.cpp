// The ring puzzle on the castle gate counts the gems at home in its middle, and each ring its own, move by
// move.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/levels/level1/ring_board.h"
#include "support/moves.h"
#include "support/story.h"
#include "support/variant_test.h"

namespace play {
namespace {

using game::level1::RingBoard;

class EntryMg : public VariantTest {
 protected:
  EntryMg() : VariantTest("mg") {}

  // The middle's count, and each ring's of its own gems.
  std::string Count(Player& player) const {
    std::string count = player.Drive().Object(Name("txt", "home")).Get("text").Text().value_or("");
    for (int ring = 1; ring <= RingBoard::RINGS; ++ring) {
      count +=
          "; " +
          player.Drive().Object(Name("txt", engine::Format("home{}", ring))).Get("text").Text().value_or("");
    }
    return count;
  }
  // With the change that a turn of the ring pointed at would make, if one is.
  static std::string Counted(const RingBoard& board, int pointed = 0) {
    RingBoard after = board;
    if (pointed) after.Turn(pointed);
    const auto change = [](int now, int then) {
      return now == then ? "" : engine::Format("  {:+}", then - now);
    };
    std::string count =
        engine::Format("{} / 16", board.GemsAtHome()) + change(board.GemsAtHome(), after.GemsAtHome());
    for (int ring = 1; ring <= RingBoard::RINGS; ++ring) {
      const auto own = [ring](const RingBoard& of) {
        return static_cast<int>(std::ranges::count(of.Rings()[ring - 1], ring, &RingBoard::Gem::home));
      };
      count += engine::Format("; {} / 4", own(board)) + change(own(board), own(after));
    }
    return count;
  }
  std::string Counted(Player& player) const {
    return Counted(RingBoard::Read(player.Record(win).Get("state")));
  }
};

PLAY_IN_STORY_AND_REPLAY(EntryMg, "entrymg");

// As it opens, after every turn and once more after a restart, the middle shows how many gems are home, and
// each ring how many of its own it holds.
TEST_P(EntryMg, TheMiddleCountsTheGemsAtHome) {
  Player player(Unplayed(), LevelName());
  player.Settle();
  ASSERT_EQ(player.Room(), room);
  EXPECT_EQ(Count(player), Counted(RingBoard()));
  player.Look(word);
  const Vec2 aside{200, 150};  // on the wall beside the gate
  for (int move = 0; move < 6; ++move) {
    MakeMove(player, word);
    player.WaitUntilFree();
    player.Drive().Move(aside);
    EXPECT_EQ(Count(player), Counted(player)) << "after move " << move + 1;
  }
  // Pointed at, a ring foretells what its turn would change; one that would change nothing adds nothing.
  const RingBoard board = RingBoard::Read(player.Record(win).Get("state"));
  for (int ring = 1; ring <= RingBoard::CENTER; ++ring) {
    player.Drive().Move(player.Drive().Point(Name("spr", engine::Format("round_light{}", ring))).value());
    EXPECT_EQ(Count(player), Counted(board, ring)) << "pointing at ring " << ring;
  }
  player.Look(word + "-foretold");
  player.Drive().Move(aside);
  EXPECT_EQ(Count(player), Counted(board));
  player.Restart();
  player.Settle();
  EXPECT_EQ(Count(player), Counted(player));
}

}  // namespace
}  // namespace play
