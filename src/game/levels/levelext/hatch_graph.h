// The hatch's lock: 23 pieces on 23 slots, and the links along which two pieces may change places. Piece n
// belongs on slot n; the arrangement itself is an `Arrangement`.
#pragma once

#include <utility>
#include <vector>

#include "game/puzzle/arrangement.h"

namespace game::levelext {

struct HatchGraph {
  static constexpr int SIZE = 23;

  // The slots linked to a slot, in the hatch's own order.
  static const std::vector<int>& LinksOf(int slot);
  static bool Linked(int slot, int other);
  // Every link once, the smaller slot first.
  static std::vector<std::pair<int, int>> Links();
  // The way along the links from the slot of a piece to its own, every slot on it in order, both ends
  // included; empty for a piece at home. Where it can, it keeps clear of the slots of the pieces at home,
  // even by a longer way, so that following it sends none of them off; else it is one of the shortest.
  static std::vector<int> WayHome(const Arrangement& now, int piece);
  // The slot of each piece as the hatch is found: only piece 17 is home.
  static Arrangement Start();
};

}  // namespace game::levelext
