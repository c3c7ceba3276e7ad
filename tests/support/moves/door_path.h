// A shortest way through the door's sliding blocks: each step pulls a bar one cell along; and where on the
// board each cell lies.
#pragma once

#include <array>

#include "engine/geometry.h"
#include "game/levels/level2/block_board.h"

namespace play {

inline constexpr double DOOR_CELL = game::level2::BlockBoard::CELL;

// The middle of a cell, in the puzzle's field.
inline engine::Vec2 DoorCellPos(game::level2::BlockBoard::Cell cell) {
  return game::level2::BlockBoard::FIRST_CELL +
         engine::Vec2{DOOR_CELL * (cell.column - 1), DOOR_CELL * (cell.row - 1)};
}

struct BarStep {
  int bar;
  int columns, rows;
};

// clang-format off
inline constexpr std::array<BarStep, 20> DOOR_PATH{{
    {4, 0, 1}, {4, 0, 1}, {8, 0, -1}, {11, -1, 0}, {7, 0, 1}, {3, 1, 0}, {6, 0, -1}, {11, -1, 0}, {11, -1, 0},
    {4, 0, -1}, {2, 1, 0}, {2, 1, 0}, {2, 1, 0}, {5, 0, 1}, {9, 1, 0}, {1, 0, 1}, {1, 0, 1}, {1, 0, 1},
    {11, -1, 0}, {11, -1, 0}}};
// clang-format on

}  // namespace play
