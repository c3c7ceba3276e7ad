/*
 * Grows or shortens a line one cell at a time, compares it with a figure as a set of cells, and
 * reduces a path to its corners.
 */
#include "game/levels/level1/hex/stroke.h"

#include <set>

namespace game::level1 {

bool Stroke::Enter(Cell cell) {
  if (!path_.empty() && !cell.Touches(path_.back())) return false;
  if (path_.size() >= 2 && cell == path_[path_.size() - 2]) {
    path_.pop_back();
  } else {
    path_.push_back(cell);
  }
  return true;
}

bool Stroke::Covers(const Cells& figure) const {
  return std::set(path_.begin(), path_.end()) == std::set(figure.begin(), figure.end());
}

Cells Corners(const Cells& path) {
  Cells corners;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Equal steps before and after a cell mean no turn; the ends lack one of the two, so they
    // stay.
    const bool straight = i > 0 && i + 1 < path.size() && path[i] - path[i - 1] == path[i + 1] - path[i];
    if (!straight && !Holds(corners, path[i])) corners.push_back(path[i]);
  }
  return corners;
}

}  // namespace game::level1
