// The rules of the lock on the air balloon's box: nine picture tiles in a frame of three by three. An arrow
// beside a row shifts it one place to the right, and an arrow over a column shifts it one place down; what
// falls off one end comes back at the other. The box opens when every tile lies at home.
#pragma once

#include <array>

#include "engine/value.h"

namespace game::level3 {

// Rows and columns count from 1. Tile t is at home in row (t - 1) / 3 + 1, column (t - 1) % 3 + 1.
class BalloonTiles {
 public:
  static constexpr int SIDE = 3;
  using Rows = std::array<std::array<int, SIDE>, SIDE>;
  static constexpr Rows START{{{3, 1, 6}, {4, 5, 7}, {8, 9, 2}}};

  static constexpr int Home(int row, int column) { return (row - 1) * SIDE + column; }

  // From the record's "mas", three rows of three tiles. Anything but the nine tiles once each gives the
  // start.
  static BalloonTiles Read(const engine::Value& record);
  void Write(engine::Value& record) const;

  int At(int row, int column) const { return rows_[row - 1][column - 1]; }
  bool Lit(int row, int column) const { return At(row, column) == Home(row, column); }
  bool Solved() const;

  void ShiftRow(int row);
  void ShiftColumn(int column);
  void Solve();
  void Reset() { rows_ = START; }

 private:
  Rows rows_ = START;
};

}  // namespace game::level3
