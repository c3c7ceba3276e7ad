// The rules of the door's sliding blocks: eleven bars on a board of six by six cells. A held bar slides one
// cell at a time, any way, while it stays on the board and meets no other bar; the key bar may leave by the
// opening at the left end of row 3, and that opens the door.
#pragma once

#include <array>

#include "engine/geometry.h"
#include "engine/value.h"
#include "game/puzzle/grid_cell.h"

namespace game::level2 {

// Rows count from the top and columns from the left, both from 1. A bar stands where its top-left cell is.
class BlockBoard {
 public:
  static constexpr int SIZE = 6;
  static constexpr int BARS = 11;
  static constexpr int KEY = 11;
  static constexpr int OPENING_ROW = 3;
  // Where the board lies in the puzzle's field: a cell's width, and the middle of the top-left cell.
  static constexpr double CELL = 88;
  static constexpr engine::Vec2 FIRST_CELL{523, 134};

  using Cell = GridCell;
  struct Shape {
    int rows, columns;
  };
  static constexpr std::array<Shape, BARS> SHAPES{
      {{3, 1}, {1, 3}, {1, 3}, {3, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 1}, {1, 2}, {1, 2}, {1, 2}}};

  enum class Pull { STAYS, MOVES, OPENS };

  // Anything but eleven places on the board, no two bars overlapping, gives the start.
  static BlockBoard Read(const engine::Value& saved);
  engine::Value Write() const;

  Cell At(int bar) const { return places_[bar - 1]; }
  static Shape ShapeOf(int bar) { return SHAPES[bar - 1]; }

  // The held bar is drawn towards a point that lies `columns` and `rows` cells from its place. Beyond half a
  // cell sideways it tries a step that way; where that is not tried or is refused, beyond half a cell up or
  // down it tries a step that way. OPENS leaves the board as it was.
  Pull Toward(int bar, double columns, double rows);

 private:
  enum class Fit { FITS, BLOCKED, OUT };
  Fit Test(int bar, Cell place) const;
  bool Covers(int bar, Cell cell) const;

  std::array<Cell, BARS> places_{
      {{1, 1}, {6, 1}, {1, 3}, {2, 4}, {4, 3}, {2, 3}, {1, 6}, {2, 2}, {4, 1}, {4, 5}, {3, 5}}};
};

}  // namespace game::level2
