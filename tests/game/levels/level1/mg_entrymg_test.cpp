// The ring puzzle on the castle gate counts the gems at home in its middle, move by move.
#include <gtest/gtest.h>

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

  std::string Count(Player& player) const {
    return player.Drive().Object(Name("txt", "home")).Get("text").Text().value_or("");
  }
  std::string Counted(Player& player) const {
    const RingBoard board = RingBoard::Read(player.Record(win).Get("state"));
    return engine::Format("{} / 16", board.GemsAtHome());
  }
};

PLAY_IN_STORY_AND_REPLAY(EntryMg, "entrymg");

// As it opens, after every turn and once more after a restart, the middle shows how many gems are home.
TEST_P(EntryMg, TheMiddleCountsTheGemsAtHome) {
  Player player(Unplayed(), LevelName());
  player.Settle();
  ASSERT_EQ(player.Room(), room);
  EXPECT_EQ(Count(player), engine::Format("{} / 16", RingBoard().GemsAtHome()));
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
