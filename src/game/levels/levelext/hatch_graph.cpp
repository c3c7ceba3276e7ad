/*
 * Holds a fixed graph of slots and finds ways through it. WayHome runs a breadth-first search over
 * the links, at first keeping off slots whose own pieces are home, then through them if that
 * fails.
 */
#include "game/levels/levelext/hatch_graph.h"

#include <algorithm>
#include <deque>

namespace game::levelext {
namespace {

// Row n - 1 lists the neighbours of slot n. Each link stands in the rows of both its ends, and
// Links relies on that when it keeps only pairs with the smaller slot first.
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

// The slots from `from` to `to` along one of the shortest ways that keep off the slots `closed` marks, or
// none when they cut it off.
std::vector<int> ShortestWay(int from, int to, const std::vector<bool>& closed) {
  // 0 means not reached yet, which works because slots count from 1; `from` points to itself, so
  // the search never enters it again.
  std::vector<int> came_from(HatchGraph::SIZE + 1, 0);
  came_from[from] = from;
  for (std::deque<int> next{from}; !next.empty() && came_from[to] == 0; next.pop_front()) {
    for (const int other : HatchGraph::LinksOf(next.front())) {
      if (came_from[other] != 0 || (closed[other] && other != to)) continue;
      came_from[other] = next.front();
      next.push_back(other);
    }
  }
  if (came_from[to] == 0) return {};
  std::vector<int> way{to};
  while (way.back() != from) way.push_back(came_from[way.back()]);
  std::ranges::reverse(way);
  return way;
}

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

std::vector<int> HatchGraph::WayHome(const Arrangement& now, int piece) {
  const int from = now.SlotOf(piece);
  if (from == piece) return {};
  std::vector<bool> home(SIZE + 1, false);
  for (int slot = 1; slot <= SIZE; ++slot) home[slot] = now.SlotOf(slot) == slot;
  std::vector<int> way = ShortestWay(from, piece, home);
  // With piece 8 in slot 1 and piece 6 home, the first search gets no further than 18, 23 and 13
  // and finds nothing; the second gives 1, 6, 8.
  return way.empty() ? ShortestWay(from, piece, std::vector<bool>(SIZE + 1, false)) : way;
}

Arrangement HatchGraph::Start() {
  return Arrangement({4, 22, 14, 9, 3, 18, 23, 19, 2, 1, 21, 15, 5, 7, 11, 13, 17, 6, 8, 10, 12, 16, 20});
}

}  // namespace game::levelext
