/*
 * Counts how many signs of ORDER are lit, from its front; a wrong press sets the count back to 0.
 */
#include "game/levels/level1/superpuzzle/pentagram_board.h"

#include <algorithm>

namespace game::level1 {

using engine::Value;

PentagramBoard PentagramBoard::Read(const Value& saved) {
  PentagramBoard board;
  board.lit_ = saved.Get("save").Int(0, SIGNS - 1).value_or(0);
  return board;
}

Value PentagramBoard::Write() const { return Value::Table{{"save", lit_}}; }

bool PentagramBoard::Press(int sign) {
  lit_ = sign == Next() ? lit_ + 1 : 0;
  return Begun();
}

// With lit_ at 2, signs 4 and 5 are lit and sign 1, at index 2, is not.
bool PentagramBoard::Lit(int sign) const { return std::ranges::find(ORDER, sign) - ORDER.begin() < lit_; }

}  // namespace game::level1
