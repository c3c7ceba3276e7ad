// The rules of the locket's picture: an octagon of 66 cells in six colours on a grid of nine rows by ten
// columns. The region is every cell joined to the start cell, at the left end of the bottom row, through
// edges between cells of its colour. A move gives the whole region one colour, after which it takes in every
// cell of that colour that touches it. The picture is whole when all its cells have one colour.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/random.h"
#include "engine/value.h"
#include "game/puzzle/grid_cell.h"

namespace game::level3 {

class ColourField {
 public:
  static constexpr int ROWS = 9;
  static constexpr int COLUMNS = 10;
  static constexpr int COLOURS = 6;
  static constexpr int CELLS = 66;
  static constexpr int NONE = -1;  // a place of the grid that holds no cell

  // Rows count from the top and columns from the left, both from 1.
  using Cell = GridCell;
  static constexpr Cell START{9, 4};

  static bool Holds(Cell cell);
  // Every cell, row by row.
  static std::vector<Cell> Cells();

  // Each cell's colour drawn from 1 to 6, on its own.
  static ColourField Deal(engine::Random& random);
  static ColourField Filled(int colour);
  // Saved as nine rows of ten numbers, NONE where the grid holds no cell. Anything else reads as nothing, and
  // the caller deals a new picture.
  static std::optional<ColourField> Read(const engine::Value& saved);
  engine::Value Write() const;

  int At(Cell cell) const { return Holds(cell) ? colours_[cell.row - 1][cell.column - 1] : NONE; }
  int StartColour() const { return At(START); }
  // The start cell first, and then the others as a flood from it finds them: from each cell in turn the one
  // below, above, right and left.
  std::vector<Cell> Region() const;
  // Gives the region that colour. The start cell's own colour changes nothing, and says so.
  bool Recolour(int colour);
  bool Whole() const;

  friend bool operator==(const ColourField&, const ColourField&) = default;

 private:
  ColourField() = default;

  std::array<std::array<int, COLUMNS>, ROWS> colours_{};
};

}  // namespace game::level3
