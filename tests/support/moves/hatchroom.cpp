// The hatch's lock: the slots are settled leaves first, by depth from the hub, so that those still open stay
// joined; the piece of the next open slot steps towards it along the shortest way through the open slots.
#include <algorithm>
#include <deque>
#include <map>

#include "engine/format.h"
#include "game/levels/levelext/hatch_graph.h"
#include "support/moves.h"

namespace play {
namespace {

using game::levelext::HatchGraph;
constexpr int HUB = 8;

// The slots, deepest first.
std::vector<int> SettlingOrder() {
  std::map<int, int> depth{{HUB, 0}};
  std::vector<int> order{HUB};
  for (std::deque<int> open{HUB}; !open.empty(); open.pop_front()) {
    for (const int next : HatchGraph::LinksOf(open.front())) {
      if (depth.try_emplace(next, depth[open.front()] + 1).second) {
        open.push_back(next);
        order.push_back(next);
      }
    }
  }
  std::ranges::reverse(order);
  return order;
}

// The first step from `from` towards `to` through the slots that are not settled.
int StepTowards(int from, int to, const std::vector<int>& settled) {
  std::map<int, int> came_from{{to, to}};
  for (std::deque<int> open{to}; !open.empty(); open.pop_front()) {
    for (const int next : HatchGraph::LinksOf(open.front())) {
      if (std::ranges::find(settled, next) != settled.end()) continue;
      if (came_from.try_emplace(next, open.front()).second) open.push_back(next);
    }
  }
  return came_from.at(from);
}

void NextMove(Player& player, const std::string& word) {
  const std::string win = "win_" + word;
  if (player.Done(win)) return player.Settle();
  static const std::vector<int> order = SettlingOrder();
  const game::Arrangement now = game::Arrangement::Read(player.Record(win).Get("state"), HatchGraph::Start());
  std::vector<int> settled;
  for (const int slot : order) {
    if (now.SlotOf(slot) != slot) {
      const int step = StepTowards(now.SlotOf(slot), slot, settled);
      player.Click(engine::Format("spr_{}_object{}", word, slot));
      player.Settle();
      player.Click(engine::Format("spr_{}_object{}", word, now.PieceIn(step)));
      return;
    }
    settled.push_back(slot);
  }
}

const Moves HATCHROOM("hatchroom", NextMove);

}  // namespace
}  // namespace play
