/*
 * Holds the tile number lying in each cell, shifts rows and columns in a ring, and carries the
 * board to and from the record.
 */
#include "game/levels/level3/balloon_tiles.h"

namespace game::level3 {

using engine::Value;

BalloonTiles BalloonTiles::Read(const Value& record) {
  const Value& mas = record.Get("mas");
  if (mas.Items().size() != SIDE) return {};
  BalloonTiles tiles;
  std::array<bool, SIDE * SIDE> seen{};
  for (int row = 0; row < SIDE; ++row) {
    const auto line = mas.At(row).Ints(1, SIDE * SIDE);
    if (!line || line->size() != SIDE) return {};
    for (int column = 0; column < SIDE; ++column) {
      const int tile = (*line)[column];
      // Ints has kept the tile within 1 to 9, so the index fits; nine cells without a repeat must
      // hold all nine tiles.
      if (seen[tile - 1]) return {};
      seen[tile - 1] = true;
      tiles.rows_[row][column] = tile;
    }
  }
  return tiles;
}

void BalloonTiles::Write(Value& record) const {
  Value mas;
  for (const auto& row : rows_) mas.Append(Value::ListOf(row));
  record["mas"] = std::move(mas);
}

bool BalloonTiles::Solved() const {
  for (int row = 1; row <= SIDE; ++row) {
    for (int column = 1; column <= SIDE; ++column) {
      if (!Lit(row, column)) return false;
    }
  }
  return true;
}

void BalloonTiles::ShiftRow(int row) {
  auto& line = rows_[row - 1];
  // The new row is built from the old values before it is assigned: 3, 1, 6 becomes 6, 3, 1.
  line = {line[2], line[0], line[1]};
}

void BalloonTiles::ShiftColumn(int column) {
  const int c = column - 1;
  // The bottom tile is kept aside first, then the others move from the bottom up, so none is
  // overwritten unread: 3, 4, 8 becomes 8, 3, 4.
  const int last = rows_[2][c];
  rows_[2][c] = rows_[1][c];
  rows_[1][c] = rows_[0][c];
  rows_[0][c] = last;
}

void BalloonTiles::Solve() {
  for (int row = 1; row <= SIDE; ++row) {
    for (int column = 1; column <= SIDE; ++column) rows_[row - 1][column - 1] = Home(row, column);
  }
}

}  // namespace game::level3
