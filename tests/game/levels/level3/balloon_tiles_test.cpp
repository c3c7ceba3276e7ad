/*
 * Checks a three-by-three grid of numbered tiles whose rows shift right and columns shift down,
 * the end tile wrapping round. The tests move tiles by shifts alone, then look at single cells or
 * at the record that Write fills and Read takes back. A malformed record gives the start layout.
 */
#include "game/levels/level3/balloon_tiles.h"

#include <gtest/gtest.h>

namespace game::level3 {
namespace {

using engine::Value;

// Gives tile numbers, not places, in row order from the top left.
std::vector<int> Lit(const BalloonTiles& tiles) {
  std::vector<int> lit;
  for (int row = 1; row <= 3; ++row) {
    for (int column = 1; column <= 3; ++column) {
      if (tiles.Lit(row, column)) lit.push_back(tiles.At(row, column));
    }
  }
  return lit;
}

TEST(BalloonTiles, ColumnThreeThenRowOneTwiceThenRowThreeSolvesTheStart) {
  BalloonTiles tiles;
  EXPECT_EQ(Lit(tiles), (std::vector<int>{4, 5}));
  // Column three goes from 6, 7, 2 to 2, 6, 7: the bottom tile wraps to the top.
  tiles.ShiftColumn(3);
  EXPECT_EQ(tiles.At(1, 3), 2);
  EXPECT_EQ(tiles.At(2, 3), 6);
  EXPECT_EQ(tiles.At(3, 3), 7);
  tiles.ShiftRow(1);
  EXPECT_EQ(tiles.At(1, 1), 2);
  EXPECT_FALSE(tiles.Solved());
  tiles.ShiftRow(1);
  tiles.ShiftRow(3);
  EXPECT_TRUE(tiles.Solved());
}

TEST(BalloonTiles, ThreeShiftsOfOneArrowGiveBackTheLayout) {
  for (int n = 1; n <= 3; ++n) {
    BalloonTiles rows;
    BalloonTiles columns;
    for (int i = 0; i < 3; ++i) {
      rows.ShiftRow(n);
      columns.ShiftColumn(n);
    }
    Value a, b, start;
    rows.Write(a);
    columns.Write(b);
    BalloonTiles{}.Write(start);
    EXPECT_EQ(a, start);
    EXPECT_EQ(b, start);
  }
}

TEST(BalloonTiles, TheRecordKeepsTheLayoutAndAnythingElseReadsAsTheStart) {
  BalloonTiles moved;
  moved.ShiftRow(2);
  Value record;
  moved.Write(record);
  EXPECT_EQ(BalloonTiles::Read(record).At(2, 1), 7);

  const char* broken[] = {
      R"({})",
      R"({"mas": [[1,2,3],[4,5,6]]})",
      R"({"mas": [[1,2,3],[4,5,6],[7,8,8]]})",   // a tile twice
      R"({"mas": [[1,2,3],[4,5,6],[7,8,10]]})",  // no such tile
      R"({"mas": [[1,2],[4,5,6],[7,8,9]]})",
      R"({"mas": "solved"})",
  };
  for (const char* json : broken) {
    const BalloonTiles read = BalloonTiles::Read(*Value::FromJson(json));
    // No grid above has 3 in its first cell, so a 3 here shows that the start was used.
    EXPECT_EQ(read.At(1, 1), 3) << json;
    EXPECT_EQ(read.At(3, 3), 2) << json;
  }
}

}  // namespace
}  // namespace game::level3
