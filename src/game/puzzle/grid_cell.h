// A cell of a square board, counted from 1 in rows and columns as saved games and object names count it, and
// where it stands on screen.
#pragma once

#include "engine/geometry.h"

namespace game {

struct GridCell {
  int row, column;
  friend bool operator==(GridCell, GridCell) = default;
};

// The centre of a cell on a board whose first cell stands at `first`, with `pitch` from one cell to the next.
inline engine::Vec2 CellCentre(GridCell cell, engine::Vec2 first, double pitch) {
  return first + engine::Vec2{pitch * (cell.column - 1), pitch * (cell.row - 1)};
}

}  // namespace game
