// The four stages of the hex board: two figures to trace, then two sets of pieces to pack.
#pragma once

#include <vector>

#include "game/levels/level1/hex/hex_grid.h"

namespace game::level1 {

inline constexpr int PATH_STAGES = 2;
inline constexpr int PACKING_STAGES = 2;

struct PathStage {
  Cells holes;
  Cells figure;  // as one stroke that draws it; only the set of its cells counts
};

// A piece: the steps from its anchor to each of its cells.
using Shape = Cells;

// Each kind is numbered from 1.
PathStage GetPathStage(int number);
std::vector<Shape> GetPieces(int number);

}  // namespace game::level1
