/*
 * Reads, writes and lowers the demons' lives and picks who acts next, taking a finished or
 * malformed record as a fresh duel.
 */
#include "game/levels/levelext/demon_lives.h"

#include <algorithm>

namespace game::levelext {

using engine::Value;

DemonLives DemonLives::Read(const Value& record) {
  const auto lives = record.Get("life").Ints(0, LIVES);
  if (!lives || lives->size() != DEMONS) return {};
  DemonLives read;
  std::ranges::copy(*lives, read.lives_.begin());
  return read.Won() ? DemonLives{} : read;
}

void DemonLives::Write(Value& record) const { record["life"] = Value::ListOf(lives_); }

void DemonLives::Hit(int demon) { lives_[demon - 1] = std::max(0, Lives(demon) - 1); }

int DemonLives::NextDemon(bool& first) const {
  int demon = first ? 1 : 2;
  first = !first;
  // The flag has flipped even if the turn is passed on: with demon 1 down, true gives demon 2 and
  // leaves false.
  if (Down(1))
    demon = 2;
  else if (Down(2))
    demon = 1;
  return demon;
}

}  // namespace game::levelext
