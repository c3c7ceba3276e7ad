/*
 * Checks the colour-flooding board: its octagonal shape, the patch that grows from the start cell,
 * the moves that recolour it, and its saved form. Fixed boards are drawn as text and go through
 * the same Read that loads a saved one, while dealt boards come from seeded generators, so a
 * failure repeats. Cells count rows and columns from 1, but the saved lists are indexed from 0.
 */
#include "game/levels/level3/colour_field.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace game::level3 {
namespace {

using engine::Value;
using Cell = ColourField::Cell;

// Rows of the grid as text, one digit a place and '.' where there is no cell.
ColourField Drawn(const std::vector<std::string>& rows) {
  Value saved;
  for (const std::string& row : rows) {
    Value places;
    for (const char place : row) places.Append(place == '.' ? ColourField::NONE : place - '0');
    saved.Append(std::move(places));
  }
  // A drawing that Read refuses throws here, so each one must have the full grid, with dots
  // exactly where the octagon has no cell.
  return ColourField::Read(saved).value();
}

// The bottom row matters most: the start cell {9, 4} is a 3 with a 1 to its right and a 2 above,
// so the patch begins as that one cell.
const std::vector<std::string> STRIPES{"...1111...",  //
                                       "..222222..",  //
                                       ".33333333.",  //
                                       "4444444444",  //
                                       "5555555555",  //
                                       "6666666666",  //
                                       ".11111111.",  //
                                       "..222222..",  //
                                       "...3113..."};

TEST(ColourField, TheGridHoldsAnOctagonOfSixtySixCells) {
  EXPECT_EQ(ColourField::Cells().size(), ColourField::CELLS);
  EXPECT_TRUE(ColourField::Holds(ColourField::START));
  // Four places inside the grid but just past the octagon's slanted edges, then two off the grid
  // altogether.
  for (const Cell outside : {Cell{1, 3}, Cell{1, 8}, Cell{9, 3}, Cell{7, 1}, Cell{0, 5}, Cell{5, 11}}) {
    EXPECT_FALSE(ColourField::Holds(outside)) << outside.row << " " << outside.column;
  }
}

// Below, above, right, left from each cell in turn; what is of another colour or off the octagon stays out.
TEST(ColourField, TheRegionIsFloodedFromTheStartCellInItsOrder) {
  const ColourField field = Drawn(STRIPES);
  EXPECT_THAT(field.Region(), testing::ElementsAre(Cell{9, 4}));
  ColourField turned = field;
  ASSERT_TRUE(turned.Recolour(2));
  // Row 8's twos join through the cell above; the threes at the bottom right stay apart.
  EXPECT_THAT(turned.Region(), testing::ElementsAre(Cell{9, 4}, Cell{8, 4}, Cell{8, 5}, Cell{8, 3},
                                                    Cell{8, 6}, Cell{8, 7}, Cell{8, 8}));
  // This 3 had the start cell's colour before the move but did not touch it: a move recolours the
  // patch, not every cell of its colour.
  EXPECT_EQ(turned.At({9, 7}), 3);
  EXPECT_EQ(turned.At({9, 5}), 1);
}

TEST(ColourField, AMoveKeepsThePatchAndAddsWhatTouchesIt) {
  engine::Random random(7);
  // One generator runs through all twenty games, so each deal carries on from where the last left
  // it.
  for (int game = 0; game < 20; ++game) {
    ColourField field = ColourField::Deal(random);
    for (int moves = 0; moves < 40 && !field.Whole(); ++moves) {
      const auto before = field.Region();
      const int colour = random.Int(1, ColourField::COLOURS);
      const ColourField kept = field;
      // A refused move must be the start cell's own colour, and must leave the whole board as it
      // was.
      if (!field.Recolour(colour)) {
        EXPECT_EQ(colour, kept.StartColour());
        EXPECT_EQ(field, kept);
        continue;
      }
      const auto after = field.Region();
      for (const Cell cell : before) EXPECT_THAT(after, testing::Contains(cell));
      for (const Cell cell : ColourField::Cells()) {
        // Only the old patch changes colour; the cells that join it already had the new one.
        const bool in_before = std::ranges::find(before, cell) != before.end();
        EXPECT_EQ(field.At(cell), in_before ? colour : kept.At(cell));
      }
    }
  }
}

TEST(ColourField, ItIsWholeInOneColourOnly) {
  EXPECT_TRUE(ColourField::Filled(4).Whole());
  EXPECT_FALSE(Drawn(STRIPES).Whole());
  ColourField field = ColourField::Filled(4);
  EXPECT_FALSE(field.Recolour(4));
  // 7 differs from the start's colour, so it is refused for lying outside the range of colours.
  EXPECT_FALSE(field.Recolour(7));
  EXPECT_TRUE(field.Recolour(5));
  EXPECT_TRUE(field.Whole());
  EXPECT_EQ(field.StartColour(), 5);
}

TEST(ColourField, ItIsWrittenWholeAndReadBackOnlyWhenItFits) {
  engine::Random random(3);
  const ColourField dealt = ColourField::Deal(random);
  const Value written = dealt.Write();
  ASSERT_EQ(written.Items().size(), ColourField::ROWS);
  EXPECT_EQ(written.At(0).Ints(-1, 6)->size(), ColourField::COLUMNS);
  EXPECT_EQ(written.At(0).At(0).Int(), ColourField::NONE);
  EXPECT_EQ(ColourField::Read(written), dealt);
  for (const Cell cell : ColourField::Cells()) {
    EXPECT_GE(dealt.At(cell), 1);
    EXPECT_LE(dealt.At(cell), ColourField::COLOURS);
  }

  // Indices here count from 0, so (8, 3) is the start cell {9, 4}, and (0, 0) is a corner off the
  // octagon, where even a valid colour is wrong.
  const auto spoiled = [&written](int row, int column, Value place) {
    Value copy = written;
    copy.EditItems()[row].EditItems()[column] = std::move(place);
    return copy;
  };
  Value short_row = written;
  short_row.EditItems()[4].EditItems().pop_back();
  Value short_grid = written;
  short_grid.EditItems().pop_back();
  for (const Value& bad : {Value(), Value("board"), short_grid, short_row, spoiled(8, 3, 7), spoiled(8, 3, 0),
                           spoiled(8, 3, -1), spoiled(0, 0, 2), spoiled(4, 4, "red")}) {
    EXPECT_FALSE(ColourField::Read(bad).has_value()) << bad.ToJson();
  }
}

}  // namespace
}  // namespace game::level3
