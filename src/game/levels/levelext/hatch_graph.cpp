#include "game/levels/levelext/hatch_graph.h"

#include <algorithm>

namespace game::levelext {
namespace {

const std::vector<std::vector<int>> LINKS{
    {18, 6},
    {9},
    {20, 22, 8},
    {17, 5},
    {10, 16, 17, 4},
    {1, 18, 8, 22},
    {11, 8},
    {7, 12, 21, 19, 22, 3, 6},
    {2, 16},
    {5, 16},
    {7},
    {8},
    {23, 18},
    {21, 19},
    {21, 19},
    {9, 10, 5},
    {5, 19, 4},
    {23, 13, 1, 6},
    {14, 15, 21, 17, 8},
    {3},
    {15, 14, 19, 8},
    {8, 6, 3},
    {13, 18},
};

}  // namespace

const std::vector<int>& HatchGraph::LinksOf(int slot) { return LINKS.at(slot - 1); }

bool HatchGraph::Linked(int slot, int other) {
  if (slot < 1 || slot > SIZE) return false;
  return std::ranges::find(LinksOf(slot), other) != LinksOf(slot).end();
}

std::vector<std::pair<int, int>> HatchGraph::Links() {
  std::vector<std::pair<int, int>> links;
  for (int slot = 1; slot <= SIZE; ++slot) {
    for (const int other : LinksOf(slot)) {
      if (slot < other) links.emplace_back(slot, other);
    }
  }
  return links;
}

Arrangement HatchGraph::Start() {
  return Arrangement({4, 22, 14, 9, 3, 18, 23, 19, 2, 1, 21, 15, 5, 7, 11, 13, 17, 6, 8, 10, 12, 16, 20});
}

}  // namespace game::levelext
