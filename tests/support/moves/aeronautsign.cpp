// The aeronaut sign: a swap along a line that brings the sign one swap nearer to whole. Nine pieces give few
// enough arrangements to know the distance of every one.
#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>

#include "engine/format.h"
#include "game/levels/level2/sign_graph.h"
#include "support/moves.h"

namespace play {
namespace {

using game::level2::SignGraph;
using Slots = std::array<int, SignGraph::PIECES>;  // of each piece

std::vector<std::pair<int, int>> Lines() {
  std::vector<std::pair<int, int>> lines;
  for (int slot = 1; slot <= SignGraph::PIECES; ++slot) {
    for (int other = slot + 1; other <= SignGraph::PIECES; ++other) {
      if (SignGraph::Linked(slot, other)) lines.emplace_back(slot, other);
    }
  }
  return lines;
}

// The slots as the digits of one number.
int Key(const Slots& slots) {
  int key = 0;
  for (const int slot : slots) key = key * 10 + slot;
  return key;
}

Slots Swapped(Slots slots, std::pair<int, int> line) {
  for (int& slot : slots) slot = slot == line.first ? line.second : slot == line.second ? line.first : slot;
  return slots;
}

int Distance(const Slots& slots) {
  static const std::unordered_map<int, int> distance = [] {
    Slots solved;
    for (int n = 0; n < SignGraph::PIECES; ++n) solved[n] = n + 1;
    std::unordered_map<int, int> found{{Key(solved), 0}};
    found.reserve(400000);  // 9! arrangements
    for (std::deque<Slots> open{solved}; !open.empty(); open.pop_front()) {
      const int further = found[Key(open.front())] + 1;
      for (const auto& line : Lines()) {
        const Slots next = Swapped(open.front(), line);
        if (found.try_emplace(Key(next), further).second) open.push_back(next);
      }
    }
    return found;
  }();
  return distance.at(Key(slots));
}

void NextMove(Player& player, const std::string&) {
  const auto piece = [](int n) { return engine::Format("spr_deploy_inv_aeronautsign_puzzle{}", n); };
  for (int n = 1; n <= SignGraph::PIECES; ++n) {
    if (player.Sees(piece(n) + "_light")) return player.Click(piece(n));  // lets it go
  }
  const game::Arrangement now = SignGraph::Read(player.Record("win_aeronautsign").Get("state"));
  Slots slots;
  for (int n = 1; n <= SignGraph::PIECES; ++n) slots[n - 1] = now.SlotOf(n);
  for (const auto& line : Lines()) {
    if (Distance(Swapped(slots, line)) < Distance(slots)) {
      player.Click(piece(now.PieceIn(line.first)));
      return player.Click(piece(now.PieceIn(line.second)));
    }
  }
}

const Moves AERONAUTSIGN("aeronautsign", NextMove);

}  // namespace
}  // namespace play
