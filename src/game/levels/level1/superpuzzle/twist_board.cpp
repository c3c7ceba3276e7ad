/*
 * Keeps which chip lies at each place, checks saved orders and compares colours to tell when the
 * puzzle is solved.
 */
#include "game/levels/level1/superpuzzle/twist_board.h"

#include <algorithm>

namespace game::level1 {
namespace {

using engine::Value;

constexpr std::array WANTED_COLOURS{1, 1, 3, 3, 2, 2, 4, 4};

}  // namespace

TwistBoard TwistBoard::Read(const Value& saved) {
  TwistBoard board;
  const auto chips = saved.Get("save").Ints(1, PLACES);
  // The saved list must be a reordering of the start board's chips; the range check alone would
  // let a repeated one through.
  if (!chips || !std::ranges::is_permutation(*chips, board.chips_)) return {};
  std::ranges::copy(*chips, board.chips_.begin());
  return board.Solved() ? TwistBoard() : board;
}

Value TwistBoard::Write() const { return Value::Table{{"save", Value::ListOf(chips_)}}; }

int TwistBoard::ColourWanted(int place) { return WANTED_COLOURS[place - 1]; }

void TwistBoard::Swap(int place) { std::swap(chips_[place - 1], chips_[After(place) - 1]); }

// Two chips of one colour may trade places without changing the answer.
bool TwistBoard::Solved() const { return std::ranges::equal(chips_, WANTED_COLOURS, {}, ColourOf); }

}  // namespace game::level1
