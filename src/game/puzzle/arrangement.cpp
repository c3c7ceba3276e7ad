/*
 * Keeps the slots indexed by piece, so the piece in a slot has to be searched for.
 */
#include "game/puzzle/arrangement.h"

#include <algorithm>

namespace game {

Arrangement Arrangement::Read(const engine::Value& saved, const Arrangement& start) {
  const auto slots = saved.Ints(1, start.Size());
  // The range alone would let duplicates through: with three pieces, 1, 1, 3 is no permutation and
  // reads as `start`.
  if (!slots || !std::ranges::is_permutation(*slots, start.slots_)) return start;
  const Arrangement read(*slots);
  return read.Solved() ? start : read;
}

engine::Value Arrangement::Write() const { return engine::Value::ListOf(slots_); }

int Arrangement::PieceIn(int slot) const {
  return static_cast<int>(std::ranges::find(slots_, slot) - slots_.begin()) + 1;
}

void Arrangement::Swap(int piece, int other) { std::swap(slots_[piece - 1], slots_[other - 1]); }

bool Arrangement::Solved() const { return std::ranges::is_sorted(slots_); }

}  // namespace game
