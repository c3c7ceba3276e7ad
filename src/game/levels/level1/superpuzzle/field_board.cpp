/*
 * Keeps the state of a walk on a 5 by 5 grid: the sign's cell, the moves left and which flames
 * burn. Stones, flame cells and the goal are fixed here, and GroundOf() combines them with the
 * burning flags to answer for a cell. Walk() does not check the way, so CanWalk() must have agreed
 * to the arrow first.
 */
#include "game/levels/level1/superpuzzle/field_board.h"

#include <algorithm>

namespace game::level1 {
namespace {

using engine::Value;
using Cell = FieldBoard::Cell;

constexpr int SIDE = 5;
constexpr Cell STONE_CELLS[] = {{2, 2}, {4, 3}, {2, 4}};
constexpr Cell FLAME_CELLS[] = {{2, 3}, {4, 2}};
constexpr Cell GOAL_CELL{SIDE, SIDE};
constexpr Cell ARROW_STEPS[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};

}  // namespace

FieldBoard FieldBoard::Read(const Value& saved) {
  const auto moves_left = saved.Get("moveCount").Int(1, FULL_CHARGE);
  const auto sign = saved.Get("signPos").Ints(1, SIDE);
  if (!moves_left || !sign || sign->size() != 2) return {};

  FieldBoard board;
  board.moves_left_ = *moves_left;
  board.sign_ = {sign->front(), sign->back()};
  for (int i = 0; i < FLAMES; ++i)
    board.burning_[i] =
        saved.Get("save").At(FLAME_CELLS[i].row - 1).At(FLAME_CELLS[i].column - 1).Int() != FREE;
  // The flames must be read before this test, since GroundOf() depends on them. A sign on a stone,
  // the goal or a burning flame gives a fresh board.
  return board.GroundOf(board.sign_) == FREE ? board : FieldBoard();
}

Value FieldBoard::Write() const {
  Value rows;
  for (int row = 1; row <= SIDE; ++row) {
    Value codes;
    for (int column = 1; column <= SIDE; ++column) codes.Append(int{GroundOf({column, row})});
    rows.Append(codes);
  }
  return Value::Table{
      {"moveCount", moves_left_}, {"signPos", Value::List{sign_.column, sign_.row}}, {"save", rows}};
}

bool FieldBoard::CanWalk(int arrow) const { return GroundOf(Towards(arrow)) != STONE; }

// A flame or the goal counts even when the last move reaches it.
FieldBoard::Outcome FieldBoard::Walk(int arrow) {
  sign_ = Towards(arrow);
  --moves_left_;
  if (GroundOf(sign_) == FLAME) {
    burning_[std::ranges::find(FLAME_CELLS, sign_) - FLAME_CELLS] = false;
    // From {1, 1}, three steps right and one down reach the flame at {4, 2} with 0 moves left, and
    // the charge returns to 4.
    moves_left_ = FULL_CHARGE;
    return Outcome::REFILLED;
  }
  if (sign_ == GOAL_CELL) return Outcome::ARRIVED;
  return moves_left_ > 0 ? Outcome::STEPPED : Outcome::EXHAUSTED;
}

FieldBoard::Ground FieldBoard::GroundOf(Cell cell) const {
  // Cells beyond the rim count as stone, so CanWalk() needs no separate test for the edge.
  const bool outside = std::min(cell.column, cell.row) < 1 || std::max(cell.column, cell.row) > SIDE;
  if (outside || std::ranges::count(STONE_CELLS, cell) > 0) return STONE;
  for (int i = 0; i < FLAMES; ++i) {
    if (burning_[i] && cell == FLAME_CELLS[i]) return FLAME;
  }
  return cell == GOAL_CELL ? GOAL : FREE;
}

Cell FieldBoard::Towards(int arrow) const {
  const Cell step = ARROW_STEPS[arrow - 1];
  return {sign_.column + step.column, sign_.row + step.row};
}

}  // namespace game::level1
