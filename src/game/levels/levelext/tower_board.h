// The tower under the roots: four chips on three posts. A chip with a higher number is smaller and lies on
// top; a chip moves only when no smaller one lies on its post or on the post it goes to. All four on post 3
// win.
#pragma once

#include <array>

#include "engine/value.h"

namespace game::levelext {

class TowerBoard {
 public:
  static constexpr int CHIPS = 4;
  static constexpr int POSTS = 3;

  // All on post 1.
  TowerBoard() { posts_.fill(1); }

  // Anything that is not four posts from 1 to 3, or is already solved, reads as the start.
  static TowerBoard Read(const engine::Value& saved);
  engine::Value Write() const;

  int PostOf(int chip) const { return posts_[chip - 1]; }
  // To another post, by the tower's rule.
  bool CanMove(int chip, int post) const;
  bool Movable(int chip) const;
  void Move(int chip, int post) { posts_[chip - 1] = post; }
  bool Solved() const;

 private:
  std::array<int, CHIPS> posts_{};
};

}  // namespace game::levelext
