#include <gtest/gtest.h>

#include "game/levels/level1/hex/hex_game.h"
#include "game/levels/level1/hex/stroke.h"
#include "support/moves/finalmg.h"

namespace game::level1 {
namespace {

using engine::Value;

TEST(Stroke, IgnoresJumpsStepsBackAndAllowsNoExtraCell) {
  const Cells figure{{6, 6}, {6, 7}, {6, 8}};
  Stroke stroke;
  for (const Cell cell : figure) stroke.Enter(cell);
  EXPECT_FALSE(stroke.Enter({6, 8}));
  EXPECT_FALSE(stroke.Enter({5, 9}));
  EXPECT_TRUE(stroke.Enter({7, 9}));
  EXPECT_FALSE(stroke.Covers(figure));
  EXPECT_EQ(Corners(stroke.Path()), (Cells{{6, 6}, {6, 8}, {7, 9}}));

  stroke.Enter({6, 8});
  EXPECT_TRUE(stroke.Covers(figure));
}

TEST(PackingBoard, APieceMayOverlapItsOldPlaceButNoOtherPieceNorTheRing) {
  const Shape pair{{0, 0}, {0, 1}};
  PackingBoard board({pair, pair});
  EXPECT_TRUE(board.Put(1, {6, 6}));
  EXPECT_TRUE(board.Put(1, {6, 7}));
  EXPECT_FALSE(board.Put(2, {6, 8}));
  EXPECT_FALSE(board.Put(1, {6, 10}));
  EXPECT_FALSE(board.Anchor(1));
  EXPECT_TRUE(board.Put(2, {6, 8}));
}

// The inner board's top corner has one neighbour in its row: a pair laid there leaves it to no other pair.
TEST(PackingBoard, ACellThatNoPieceLeftCanCoverIsStranded) {
  const Shape pair{{0, 0}, {0, 1}};
  PackingBoard board({pair, pair, {{0, 0}}});
  EXPECT_FALSE(board.Stranded());
  ASSERT_TRUE(board.Put(1, {2, 3}));
  EXPECT_FALSE(board.Stranded()) << "the single piece still covers the corner";
  ASSERT_TRUE(board.Put(3, {6, 6}));
  EXPECT_EQ(board.Stranded(), (Cell{2, 2}));
  board.Lift(1);
  EXPECT_FALSE(board.Stranded());
}

// A wall laid over all but two cells of the corner: a single and a triple could each reach them, yet no set
// of them is two cells, as two singles are.
TEST(PackingBoard, APocketThatNoSetOfPiecesLeftFillsIsShutIn) {
  const Cells pocket{{2, 2}, {2, 3}};
  constexpr Cell MIDDLE{6, 6};
  Shape wall;
  for (const Cell cell : BoardCells()) {
    if (cell.Inner() && !Holds(pocket, cell)) wall.push_back(cell - MIDDLE);
  }
  const Shape single{{0, 0}};
  const Shape triple{{0, 0}, {0, 1}, {0, 2}};
  for (const auto& [left, shut_in] : {std::pair{triple, true}, {single, false}}) {
    PackingBoard board({wall, single, left});
    ASSERT_TRUE(board.Put(1, MIDDLE));
    EXPECT_FALSE(board.Stranded());
    EXPECT_EQ(board.ShutIn(), shut_in ? std::optional(pocket) : std::nullopt);
  }
}

// Each piece of both sets laid alone on the empty board: on its place in the full board the rest can still be
// filled around it, and some places where it fits, that strand no cell and shut in no pocket, leave a board
// that can no longer be filled.
TEST(PackingBoard, APieceLaidWhereTheRestCanNoLongerFillTheBoardIsADeadEnd) {
  for (int set = 1; set <= PACKING_STAGES; ++set) {
    const std::vector<Shape> pieces = GetPieces(set);
    int dead_ends = 0;
    for (int piece = 1; piece <= static_cast<int>(pieces.size()); ++piece) {
      PackingBoard board(pieces);
      ASSERT_TRUE(board.CanFill());
      ASSERT_TRUE(board.Put(piece, play::SolutionCell(set, piece)));
      EXPECT_TRUE(board.CanFill()) << set << " " << piece;
      for (const Cell cell : BoardCells()) {
        if (!board.Put(piece, cell) || board.Stranded() || board.ShutIn()) continue;
        dead_ends += !board.CanFill();
      }
    }
    EXPECT_GT(dead_ends, 0) << set;
  }
}

TEST(HexGame, ReadsWhatIsPossibleOfADamagedSave) {
  const auto read = [](const char* json) { return HexGame::Read(*Value::FromJson(json)).Write().ToJson(); };
  EXPECT_EQ(read(R"({"state": 5})"), HexGame(1).Write().ToJson());
  EXPECT_EQ(read(R"({"state": 4, "piecesPos": "x", "mas_cells": [[3]]})"), HexGame(4).Write().ToJson());

  HexGame first_only(3);
  ASSERT_TRUE(first_only.board.Put(1, Cell::AtPlace(5, 2)));
  EXPECT_EQ(read(R"({"state": 3, "piecesPos": [[[5, 2], [11, 11], [6], [5, 2], [-9, 1e9]]]})"),
            first_only.Write().ToJson());
}

}  // namespace
}  // namespace game::level1
