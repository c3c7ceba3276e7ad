/*
 * Holds each gem as a pair of home ring and index, and turns rings by shifting those pairs between
 * slots. Saved boards are lists in the same ring and slot order, so what Write gives Read can take
 * back.
 */
#include "game/levels/level1/ring_board.h"

#include <algorithm>
#include <set>
#include <utility>

namespace game::level1 {

using engine::Value;

RingBoard RingBoard::Solution() {
  RingBoard board;
  for (int ring = 0; ring < RINGS; ++ring) {
    for (int slot = 0; slot < SLOTS; ++slot) board.rings_[ring][slot] = {ring + 1, slot + 1};
  }
  return board;
}

RingBoard RingBoard::Read(const Value& saved) {
  RingBoard board;
  std::set<std::vector<int>> seen;
  for (int ring = 0; ring < RINGS; ++ring) {
    for (int slot = 0; slot < SLOTS; ++slot) {
      const auto gem = saved.At(ring).At(slot).Ints(1, SLOTS);
      // Sixteen different pairs from 1 to 4 must be the full set, so a missing gem needs no check
      // of its own.
      if (!gem || gem->size() != 2 || !seen.insert(*gem).second) return {};
      board.rings_[ring][slot] = {gem->front(), gem->back()};
    }
  }
  return board;
}

Value RingBoard::Write() const {
  Value saved;
  for (const Ring& ring : rings_) {
    Value slots;
    for (const Gem gem : ring) slots.Append(Value::List{gem.home, gem.index});
    saved.Append(std::move(slots));
  }
  return saved;
}

void RingBoard::Turn(int ring) {
  if (ring != CENTER) {
    std::ranges::rotate(rings_[ring - 1], rings_[ring - 1].end() - 1);
    return;
  }
  // From the start position, gem {4, 3} leaves ring 4 slot 2 for ring 1 slot 3, whose {4, 1} goes
  // to ring 2 slot 4, and so on round to ring 4.
  Gem passed = At(RINGS, CenterSlot(RINGS));
  for (int next = 1; next <= RINGS; ++next) std::swap(passed, rings_[next - 1][CenterSlot(next) - 1]);
}

// The index is ignored: a gem counts in any slot of its home ring.
int RingBoard::GemsAtHome() const {
  int count = 0;
  for (int ring = 1; ring <= RINGS; ++ring) count += std::ranges::count(rings_[ring - 1], ring, &Gem::home);
  return count;
}

}  // namespace game::level1
