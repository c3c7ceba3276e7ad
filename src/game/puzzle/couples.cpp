/*
 * Rebuilds the couples from saved halves and then plays on from them, with open_ carrying the
 * waiting half from one TurnUp to the next.
 */
#include "game/puzzle/couples.h"

#include <algorithm>
#include <utility>

namespace game {

Couples Couples::Read(int couples, const std::vector<int>& found) {
  Couples read(couples);
  const auto is_found = [&found](int half) { return std::ranges::find(found, half) != found.end(); };
  for (const int half : found) {
    const int couple = half / 2;
    // Division rounds towards zero, so without its own test -1 would count as couple 0. Made skips
    // the second half of a couple already added.
    if (half < 0 || couple >= couples || read.Made(half)) continue;
    if (is_found(Mate(half))) read.made_.push_back(couple);
  }
  return read;
}

std::vector<int> Couples::Write() const {
  std::vector<int> halves;
  for (const int couple : made_) {
    halves.push_back(2 * couple);
    halves.push_back(2 * couple + 1);
  }
  return halves;
}

bool Couples::Made(int half) const { return std::ranges::find(made_, half / 2) != made_.end(); }

bool Couples::CanTurn(int half) const {
  return half >= 0 && half / 2 < couples_ && !Made(half) && open_ != half;
}

Couples::Turn Couples::TurnUp(int half) {
  if (!CanTurn(half)) return {Outcome::REFUSED, std::nullopt};
  // Emptied before the comparison, so nothing waits after a match or a miss.
  const std::optional<int> first = std::exchange(open_, std::nullopt);
  if (!first) {
    open_ = half;
    return {Outcome::FIRST, std::nullopt};
  }
  if (*first != Mate(half)) return {Outcome::MISS, first};
  made_.push_back(half / 2);
  return {Outcome::MATCH, first};
}

}  // namespace game
