/*
 * Holds the rules of the tower puzzle and turns the board into a saved list and back. posts_ keeps
 * one post for each chip, so the order of the chips on a post follows from their numbers.
 */
#include "game/levels/levelext/tower_board.h"

#include <algorithm>
#include <vector>

namespace game::levelext {

TowerBoard TowerBoard::Read(const engine::Value& saved) {
  const auto posts = saved.Ints(1, POSTS);
  if (!posts || posts->size() != CHIPS) return {};
  TowerBoard board;
  for (int chip = 1; chip <= CHIPS; ++chip) board.Move(chip, (*posts)[chip - 1]);
  return board.Solved() ? TowerBoard() : board;
}

engine::Value TowerBoard::Write() const {
  return engine::Value::ListOf(std::vector<int>(posts_.begin(), posts_.end()));
}

bool TowerBoard::CanMove(int chip, int post) const {
  if (chip < 1 || chip > CHIPS || post < 1 || post > POSTS || post == PostOf(chip)) return false;
  // With chip 4 on post 2 and the rest on post 1, chip 3 may go to post 3 but not to post 2.
  for (int smaller = chip + 1; smaller <= CHIPS; ++smaller) {
    if (PostOf(smaller) == PostOf(chip) || PostOf(smaller) == post) return false;
  }
  return true;
}

bool TowerBoard::Movable(int chip) const {
  for (int post = 1; post <= POSTS; ++post) {
    if (CanMove(chip, post)) return true;
  }
  return false;
}

bool TowerBoard::Solved() const {
  return std::ranges::all_of(posts_, [](int post) { return post == POSTS; });
}

}  // namespace game::levelext
