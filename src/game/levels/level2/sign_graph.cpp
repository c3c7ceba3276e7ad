/*
 * Answers swap queries from one fixed table of lines and supplies the opening arrangement.
 */
#include "game/levels/level2/sign_graph.h"

#include <algorithm>
#include <array>
#include <utility>

namespace game::level2 {
namespace {

// Together the lines must connect all nine slots, or some arrangements become unsolvable.
constexpr std::array<std::pair<int, int>, SignGraph::LINES> LINKS{
    {{1, 2}, {1, 7}, {1, 9}, {2, 9}, {3, 5}, {4, 6}, {5, 9}, {6, 9}, {7, 9}, {8, 9}}};

}  // namespace

bool SignGraph::Linked(int slot, int other) {
  return std::ranges::any_of(LINKS, [&](std::pair<int, int> line) {
    // Pairs are stored once, so {3, 5} also answers for (5, 3).
    return line == std::pair(slot, other) || line == std::pair(other, slot);
  });
}

Arrangement SignGraph::Start() { return Arrangement({3, 1, 5, 7, 2, 9, 4, 6, 8}); }

}  // namespace game::level2
