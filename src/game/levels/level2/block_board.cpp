/*
 * Keeps the places of the bars and decides whether a pull moves one, leaves it or opens the door.
 * Toward picks the cell to try and Test judges it against the edges and, through Covers, the other
 * bars. Read uses the same Test, so a loaded board obeys the rules of play.
 */
#include "game/levels/level2/block_board.h"

#include <cmath>

namespace game::level2 {

using engine::Value;

namespace {

constexpr double HALF_CELL = 0.5;

// An offset of 0.6 gives 1, -0.6 gives -1, and exactly 0.5 gives 0.
int StepToward(double offset) { return std::abs(offset) > HALF_CELL ? (offset > 0 ? 1 : -1) : 0; }

}  // namespace

BlockBoard BlockBoard::Read(const Value& saved) {
  BlockBoard board;
  if (saved.Items().size() != BARS) return {};
  for (int bar = 1; bar <= BARS; ++bar) {
    const auto place = saved.At(bar - 1).Ints(1, SIZE);
    if (!place || place->size() != 2) return {};
    board.places_[bar - 1] = {place->front(), place->back()};
  }
  // A second pass, since Test looks at all the other bars: during the first, those not yet read
  // would still stand at their start places.
  for (int bar = 1; bar <= BARS; ++bar) {
    if (board.Test(bar, board.At(bar)) != Fit::FITS) return {};
  }
  return board;
}

Value BlockBoard::Write() const {
  Value saved;
  for (const Cell place : places_) saved.Append(Value::List{place.row, place.column});
  return saved;
}

BlockBoard::Pull BlockBoard::Toward(int bar, double columns, double rows) {
  const Cell from = At(bar);
  const int sideways = StepToward(columns);
  const int up_or_down = StepToward(rows);
  Fit fit = Fit::BLOCKED;
  Cell to = from;
  if (sideways != 0) {
    to = {from.row, from.column + sideways};
    fit = Test(bar, to);
  }
  // From the start, the key at {3, 5} pulled by (-1, 0.7) first tries {3, 4}, which bar 4 covers,
  // then {4, 5}, which bar 10 covers, and so STAYS.
  if (fit == Fit::BLOCKED && up_or_down != 0) {
    to = {from.row + up_or_down, from.column};
    fit = Test(bar, to);
  }
  if (fit == Fit::OUT) return Pull::OPENS;
  if (fit == Fit::BLOCKED) return Pull::STAYS;
  places_[bar - 1] = to;
  return Pull::MOVES;
}

BlockBoard::Fit BlockBoard::Test(int bar, Cell place) const {
  const Shape shape = ShapeOf(bar);
  for (int row = place.row; row < place.row + shape.rows; ++row) {
    for (int column = place.column; column < place.column + shape.columns; ++column) {
      // Must precede the edge test, which would block column 0. The key at {3, 1} stepping left
      // meets (3, 0) and is OUT.
      if (bar == KEY && row == OPENING_ROW && column < 1) return Fit::OUT;
      if (row < 1 || row > SIZE || column < 1 || column > SIZE) return Fit::BLOCKED;
      for (int other = 1; other <= BARS; ++other) {
        // The bar itself is passed over, because a step of one cell may overlap its old place.
        if (other != bar && Covers(other, {row, column})) return Fit::BLOCKED;
      }
    }
  }
  return Fit::FITS;
}

bool BlockBoard::Covers(int bar, Cell cell) const {
  const Cell place = At(bar);
  const Shape shape = ShapeOf(bar);
  return cell.row >= place.row && cell.row < place.row + shape.rows && cell.column >= place.column &&
         cell.column < place.column + shape.columns;
}

}  // namespace game::level2
