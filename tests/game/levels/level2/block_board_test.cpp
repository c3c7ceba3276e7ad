#include "game/levels/level2/block_board.h"

#include <gtest/gtest.h>

#include "support/moves/door_path.h"

namespace game::level2 {
namespace {

using engine::Value;
using Pull = BlockBoard::Pull;

Value Json(const char* json) { return *Value::FromJson(json); }

TEST(BlockBoard, TheKeyLeavesOnlyByTheOpeningAtTheEndOfAShortestWay) {
  BlockBoard board;
  for (std::size_t step = 0; step + 1 < play::DOOR_PATH.size(); ++step) {
    const auto [bar, columns, rows] = play::DOOR_PATH[step];
    ASSERT_EQ(board.Toward(bar, columns, rows), Pull::MOVES) << "step " << step + 1;
  }
  EXPECT_EQ(board.At(BlockBoard::KEY), (BlockBoard::Cell{3, 1}));
  const BlockBoard before = board;
  EXPECT_EQ(board.Toward(BlockBoard::KEY, -1, 0), Pull::OPENS);
  EXPECT_EQ(board.Write(), before.Write());

  // Nothing else leaves the board there, nor the key by another row.
  EXPECT_EQ(board.Toward(1, -1, 0), Pull::STAYS);
  BlockBoard low =
      BlockBoard::Read(Json("[[1,1],[6,1],[1,3],[2,4],[4,3],[2,3],[1,6],[2,2],[4,1],[4,5],[5,1]]"));
  ASSERT_EQ(low.At(BlockBoard::KEY), (BlockBoard::Cell{5, 1}));
  EXPECT_EQ(low.Toward(BlockBoard::KEY, -1, 0), Pull::STAYS);
}

TEST(BlockBoard, APullGoesSidewaysFirstAndOnlyBeyondHalfACell) {
  BlockBoard board;
  EXPECT_EQ(board.Toward(BlockBoard::KEY, 3, 0), Pull::STAYS);  // the right edge has no opening
  EXPECT_EQ(board.Toward(9, 0.5, 0.5), Pull::STAYS);
  // Bar 9 lies across, and still moves down; bar 10 is refused sideways, so goes down from where it stood.
  EXPECT_EQ(board.Toward(9, 0, 0.6), Pull::MOVES);
  EXPECT_EQ(board.At(9), (BlockBoard::Cell{5, 1}));
  EXPECT_EQ(board.Toward(10, 1, 2), Pull::MOVES);
  EXPECT_EQ(board.At(10), (BlockBoard::Cell{5, 5}));
  // Free on both sides of it: sideways wins.
  EXPECT_EQ(board.Toward(10, -1, 1), Pull::MOVES);
  EXPECT_EQ(board.At(10), (BlockBoard::Cell{5, 4}));
}

TEST(BlockBoard, ReadsWhatPlayCanLeaveAndTheStartForAnythingElse) {
  BlockBoard played;
  played.Toward(4, 0, 1);
  played.Toward(BlockBoard::KEY, -1, 0);
  EXPECT_EQ(BlockBoard::Read(played.Write()).Write(), played.Write());

  const Value start = BlockBoard().Write();
  for (const char* damaged : {
           "null",
           R"({"1": [1, 1]})",
           "[[1,1],[6,1],[1,3],[2,4],[4,3],[2,3],[1,6],[2,2],[4,1],[4,5]]",        // ten bars
           "[[1,1],[6,1],[1,3],[2,4],[4,3],[2,3],[1,6],[2,2],[4,1],[4,5],[3,4]]",  // the key in bar 4
           "[[1,1],[6,5],[1,3],[2,4],[4,3],[2,3],[1,6],[2,2],[4,1],[4,5],[3,5]]",  // bar 2 off the edge
           "[[1,1],[6,1],[1,3],[2,4],[4,3],[2,3],[1,6],[2,2],[4,1],[4,5],[3,0]]",
           "[[1,1],[6,1],[1,3],[2,4],[4,3],[2,3],[1,6],[2,2],[4,1],[4,5],[3,\"5\"]]",
           "[[1,1],[6,1],[1,3],[2,4],[4,3],[2,3],[1,6],[2,2],[4,1],[4,5],[3,5,1]]",
       }) {
    EXPECT_EQ(BlockBoard::Read(Json(damaged)).Write(), start) << damaged;
  }
}

}  // namespace
}  // namespace game::level2
