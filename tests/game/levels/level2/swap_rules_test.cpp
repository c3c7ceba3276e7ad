// The two select-and-swap puzzles of the chapter: the storage's tiles and the aeronaut sign.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/level2/sign_graph.h"
#include "game/levels/level2/tile_grid.h"

namespace game::level2 {
namespace {

using engine::Value;

// The result is dereferenced at once, so a literal has to parse even when it stands for a damaged
// save.
Value Json(const char* json) { return *Value::FromJson(json); }

// Slots and pieces both count from 1, and a piece is home when the two numbers agree.
int AtHome(const Arrangement& pieces) {
  int home = 0;
  for (int n = 1; n <= pieces.Size(); ++n) home += pieces.SlotOf(n) == n;
  return home;
}

TEST(TileGrid, TilesCountDownTheColumnsAndOnlyTileElevenStartsAtHome) {
  EXPECT_EQ(TileGrid::CellOf(1), (TileGrid::Cell{1, 1}));
  EXPECT_EQ(TileGrid::CellOf(6), (TileGrid::Cell{1, 2}));
  EXPECT_EQ(TileGrid::CellOf(30), (TileGrid::Cell{5, 6}));
  const Arrangement start = TileGrid::Start();
  EXPECT_EQ(AtHome(start), 1);
  EXPECT_EQ(start.SlotOf(11), 11);
  EXPECT_EQ(TileGrid::Write(start).At(2), Json("[22, 6, 15, 2, 14, 24]"));

  // One cycle of the other 29: it takes 28 swaps, the last of which solves it.
  Arrangement tiles = start;
  int swaps = 0;
  for (int slot = 1; slot <= TileGrid::TILES; ++slot) {
    if (tiles.PieceIn(slot) == slot) continue;
    // Swap takes piece numbers: the tile numbered slot trades places with whatever lies there.
    // Slot 1 starts with tile 5, so Swap(1, 5) brings tile 1 home and sends 5 to where 1 was.
    // Tiles already home are not moved again, so one pass is enough.
    tiles.Swap(slot, tiles.PieceIn(slot));
    ++swaps;
    EXPECT_EQ(tiles.Solved(), swaps == 28);
  }
  EXPECT_EQ(swaps, 28);
}

TEST(TileGrid, ReadsAShuffledPictureAndTheStartForAnythingElse) {
  Arrangement tiles = TileGrid::Start();
  // The layout has to differ from the start, or a Read that ignored its input would pass.
  tiles.Swap(1, 2);
  const Value saved = TileGrid::Write(tiles);
  EXPECT_EQ(TileGrid::Write(TileGrid::Read(saved)), saved);

  Value twice = saved;
  twice.EditItems()[0].EditItems()[0] = 10;  // tile 10 twice, tile 5 nowhere
  Value short_row = saved;
  short_row.EditItems()[4].EditItems().pop_back();
  // Whole and well formed, but a solved picture reads back as the start just as the damaged ones
  // do.
  Arrangement solved = tiles;
  for (int slot = 1; slot <= TileGrid::TILES; ++slot) solved.Swap(solved.PieceIn(slot), slot);
  ASSERT_TRUE(solved.Solved());
  const Value start = TileGrid::Write(TileGrid::Start());
  for (const Value& damaged : {Value(), Json("[[1, 2, 3]]"), twice, short_row, TileGrid::Write(solved)}) {
    EXPECT_EQ(TileGrid::Write(TileGrid::Read(damaged)), start) << damaged.ToJson();
  }
}

TEST(SignGraph, TenLinesJoinTheSlotsBothWaysAndNoPieceStartsAtHome) {
  int lines = 0;
  for (int slot = 1; slot <= SignGraph::PIECES; ++slot) {
    // Beginning at slot + 1 meets each pair once, so a line that joins both ways counts as one.
    for (int other = slot + 1; other <= SignGraph::PIECES; ++other) {
      EXPECT_EQ(SignGraph::Linked(slot, other), SignGraph::Linked(other, slot));
      lines += SignGraph::Linked(slot, other);
    }
    EXPECT_FALSE(SignGraph::Linked(slot, slot));
  }
  EXPECT_EQ(lines, SignGraph::LINES);
  // Six of the ten lines meet at slot 9.
  for (const int neighbour : {1, 2, 5, 6, 7, 8}) EXPECT_TRUE(SignGraph::Linked(9, neighbour));
  EXPECT_TRUE(SignGraph::Linked(3, 5));
  EXPECT_FALSE(SignGraph::Linked(3, 9));
  EXPECT_EQ(AtHome(SignGraph::Start()), 0);

  EXPECT_EQ(SignGraph::Read(Json("[2, 1, 3, 4, 5, 6, 7, 8, 9]")).Write(),
            Json("[2, 1, 3, 4, 5, 6, 7, 8, 9]"));
  // In turn: already solved, one piece short, piece 2 twice, a piece 10 out of range, and no list
  // at all.
  for (const char* damaged :
       {"[1, 2, 3, 4, 5, 6, 7, 8, 9]", "[2, 1, 3, 4, 5, 6, 7, 8]", "[2, 2, 3, 4, 5, 6, 7, 8, 9]",
        "[2, 1, 3, 4, 5, 6, 7, 8, 10]", "{\"state\": 1}"}) {
    EXPECT_EQ(SignGraph::Read(Json(damaged)).Write(), SignGraph::Start().Write()) << damaged;
  }
}

}  // namespace
}  // namespace game::level2
