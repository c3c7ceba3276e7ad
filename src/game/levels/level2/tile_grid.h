// The rules of the storage's picture: thirty tiles in five rows of six, any two of which change places. Tile
// n belongs in the cell that n counts to down the columns, so the cells are numbered that way too.
#pragma once

#include "engine/value.h"
#include "game/puzzle/arrangement.h"
#include "game/puzzle/grid_cell.h"

namespace game::level2 {

struct TileGrid {
  static constexpr int ROWS = 5;
  static constexpr int COLUMNS = 6;
  static constexpr int TILES = ROWS * COLUMNS;

  using Cell = GridCell;
  static Cell CellOf(int slot) { return {(slot - 1) % ROWS + 1, (slot - 1) / ROWS + 1}; }
  static int SlotAt(Cell cell) { return (cell.column - 1) * ROWS + cell.row; }

  static Arrangement Start();
  // Saved as the tile in each cell, row by row. Anything but an unsolved picture of all thirty reads as the
  // start.
  static Arrangement Read(const engine::Value& saved);
  static engine::Value Write(const Arrangement& tiles);
};

}  // namespace game::level2
