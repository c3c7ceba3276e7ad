// A shortest way through the door's sliding blocks: each step pulls a bar one cell along.
#pragma once

#include <array>

namespace play {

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
