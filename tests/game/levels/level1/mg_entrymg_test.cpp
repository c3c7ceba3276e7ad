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
  static std::string Counted(const RingBoard& board) {
    std::string count = engine::Format("{} / 16", board.GemsAtHome());
    for (int ring = 1; ring <= RingBoard::RINGS; ++ring) {
      const auto& gems = board.Rings()[ring - 1];
      count += engine::Format("; {} / 4", std::ranges::count(gems, ring, &RingBoard::Gem::home));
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
  for (int move = 0; move < 6; ++move) {
    MakeMove(player, word);
    player.WaitUntilFree();
    EXPECT_EQ(Count(player), Counted(player)) << "after move " << move + 1;
  }
  player.Restart();
  player.Settle();
  EXPECT_EQ(Count(player), Counted(player));
}

}  // namespace
}  // namespace play
