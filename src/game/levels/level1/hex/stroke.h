// The rules of a path stage: one line from cell to neighbouring cell, which must cover a figure exactly.
#pragma once

#include "game/levels/level1/hex/hex_grid.h"

namespace game::level1 {

class Stroke {
 public:
  // Goes on to a neighbour of the last cell or, onto the cell before it, takes a step back. Answers whether
  // the stroke changed.
  bool Enter(Cell cell);

  // Order and repetitions do not count.
  bool Covers(const Cells& figure) const;
  const Cells& Path() const { return path_; }

 private:
  Cells path_;
};

// A path's two ends, and the cells at which it turns.
Cells Corners(const Cells& path);

}  // namespace game::level1
