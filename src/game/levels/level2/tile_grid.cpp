#include "game/levels/level2/tile_grid.h"

#include <array>

namespace game::level2 {

using engine::Value;

namespace {

// The tile in each cell, row by row.
constexpr std::array<std::array<int, TileGrid::COLUMNS>, TileGrid::ROWS> START{{{5, 10, 11, 3, 30, 20},
                                                                                {7, 12, 19, 1, 21, 18},
                                                                                {22, 6, 15, 2, 14, 24},
                                                                                {9, 16, 27, 4, 23, 13},
                                                                                {25, 17, 26, 8, 28, 29}}};

// The slot of each tile, from the tile in each cell. A tile that lies nowhere keeps slot 0.
std::vector<int> SlotsOf(auto tile_at) {
  std::vector<int> slots(TileGrid::TILES, 0);
  for (int row = 1; row <= TileGrid::ROWS; ++row) {
    for (int column = 1; column <= TileGrid::COLUMNS; ++column) {
      slots[tile_at(row, column) - 1] = TileGrid::SlotAt({row, column});
    }
  }
  return slots;
}

}  // namespace

Arrangement TileGrid::Start() {
  return Arrangement(SlotsOf([](int row, int column) { return START[row - 1][column - 1]; }));
}

Arrangement TileGrid::Read(const Value& saved) {
  const Arrangement start = Start();
  if (saved.Items().size() != ROWS) return start;
  std::vector<int> tiles;
  for (const Value& row : saved.Items()) {
    const auto cells = row.Ints(1, TILES);
    if (!cells || cells->size() != COLUMNS) return start;
    tiles.insert(tiles.end(), cells->begin(), cells->end());
  }
  // A tile twice leaves another without a slot, which the common reader refuses.
  const auto slots =
      SlotsOf([&tiles](int row, int column) { return tiles[(row - 1) * COLUMNS + column - 1]; });
  return Arrangement::Read(Value::ListOf(slots), start);
}

Value TileGrid::Write(const Arrangement& tiles) {
  Value saved;
  for (int row = 1; row <= ROWS; ++row) {
    Value cells;
    for (int column = 1; column <= COLUMNS; ++column) cells.Append(tiles.PieceIn(SlotAt({row, column})));
    saved.Append(std::move(cells));
  }
  return saved;
}

}  // namespace game::level2
