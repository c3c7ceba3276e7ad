/*
 * Remembers the pairs found and the one sign picked; a second press empties the pick whatever it
 * leads to.
 */
#include "game/levels/level1/superpuzzle/pairs_board.h"

#include <utility>

namespace game::level1 {

using engine::Value;

PairsBoard PairsBoard::Read(const Value& saved) {
  PairsBoard board;
  for (int i = 0; i < PAIRS; ++i) board.found_[i] = saved.Get("save").At(i).IsSet();
  return board.Solved() ? PairsBoard() : board;
}

Value PairsBoard::Write() const { return Value::Table{{"save", Value::ListOf(found_)}}; }

PairsBoard::Outcome PairsBoard::Press(Sign sign) {
  const std::optional<Sign> first = std::exchange(pick_, std::nullopt);
  if (!first) {
    pick_ = sign;
    return Outcome::PICKED;
  }
  // Tested before the kinds, because a sign pressed twice would otherwise pass for a pair.
  if (*first == sign) return Outcome::PUT_BACK;
  if (first->kind != sign.kind) return Outcome::MISMATCH;
  found_[sign.kind - 1] = true;
  return Outcome::PAIR;
}

}  // namespace game::level1
