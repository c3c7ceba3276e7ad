/*
 * Settles exchanges of sword and shield with three guards, and carries lives and wounds to and
 * from a record. Only a sword answer has any effect, and the state of guards 1 and 3 decides
 * whether it can hurt guard 2.
 */
#include "game/levels/level3/duel.h"

#include <algorithm>

namespace game::level3 {

using engine::Value;

Duel Duel::Read(const Value& record) {
  const auto lives = record.Get("guards_life").Ints(0, GUARD_LIVES);
  const auto wounds = record.Get("player_damage").Int(0, PLAYER_LIVES - 1);
  if (!lives || lives->size() != GUARDS || !wounds) return {};
  Duel duel;
  std::ranges::copy(*lives, duel.lives_.begin());
  duel.wounds_ = *wounds;
  return duel.Won() ? Duel{} : duel;
}

void Duel::Write(Value& record) const {
  record["guards_life"] = Value::ListOf(lives_);
  record["player_damage"] = wounds_;
}

bool Duel::Won() const {
  return std::ranges::all_of(lives_, [](int lives) { return lives == 0; });
}

bool Duel::MayBeWounded(int guard) const { return guard != 2 || (Down(1) && Down(3)); }

double Duel::ForceField() const {
  const int golems_down = static_cast<int>(Down(1)) + static_cast<int>(Down(3));
  return golems_down == 2 ? 0 : golems_down == 1 ? 0.5 : 1;
}

Duel::Exchange Duel::Play(int guard, Stance answer, Stance stance) {
  Exchange exchange;
  if (Down(guard) || answer != Stance::SWORD) return exchange;
  if (MayBeWounded(guard)) {
    --lives_[guard - 1];
    exchange.guard_wounded = true;
  }
  // This holds even when the guard could not be wounded: sword against sword on guard 2, with
  // guard 1 standing, costs only the player. The cap keeps wounds at 3 if more exchanges follow.
  if (stance == Stance::SWORD) {
    wounds_ = std::min(wounds_ + 1, PLAYER_LIVES);
    exchange.player_wounded = true;
  }
  return exchange;
}

const char* StanceName(Stance stance) { return stance == Stance::SWORD ? "sword" : "shield"; }

}  // namespace game::level3
