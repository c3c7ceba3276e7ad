// The geometry of the hex board: a hexagon of 91 cells, six to a side.
#pragma once

#include <compare>
#include <vector>

#include "engine/geometry.h"

namespace game::level1 {

inline constexpr int HEX_ROWS = 11;
inline constexpr double HEX_EDGE = 24;

// Rows run down to the right and columns down to the left, both from 1. The difference of two cells is a
// step.
struct Cell {
  int row = 0;
  int column = 0;

  // Object names and saved games count a row's cells from its first one, whatever its column.
  static Cell AtPlace(int row, int place);
  int Place() const;

  bool OnBoard() const;
  bool Inner() const;  // on the board, and not in its outer ring
  bool Touches(Cell other) const;
  engine::Vec2 Center() const;  // from the middle of the board

  friend auto operator<=>(Cell, Cell) = default;
  friend Cell operator+(Cell a, Cell b) { return {a.row + b.row, a.column + b.column}; }
  friend Cell operator-(Cell a, Cell b) { return {a.row - b.row, a.column - b.column}; }
};

using Cells = std::vector<Cell>;

Cells BoardCells();  // row by row
Cells OuterRing();   // clockwise from the top
bool Holds(const Cells& cells, Cell cell);
engine::Vec2 StepOffset(Cell step);

}  // namespace game::level1
