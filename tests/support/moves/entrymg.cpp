// The ring puzzle: a search for the shortest way to more gems at home.
#include <deque>
#include <map>

#include "engine/format.h"
#include "game/levels/level1/ring_board.h"
#include "support/moves.h"

namespace play {
namespace {

using game::level1::RingBoard;

// Gems of one colour are as good as each other.
std::string Colours(const RingBoard& board) {
  std::string colours;
  for (const auto& ring : board.Rings()) {
    for (const RingBoard::Gem gem : ring) colours += static_cast<char>('0' + gem.home);
  }
  return colours;
}

void NextMove(Player& player, const std::string& word) {
  const RingBoard start = RingBoard::Read(player.Record("win_" + word).Get("state"));
  std::map<std::string, int> first_turn{{Colours(start), 0}};
  for (std::deque<RingBoard> open{start}; !open.empty(); open.pop_front()) {
    const int so_far = first_turn[Colours(open.front())];
    for (int ring = 1; ring <= RingBoard::CENTER; ++ring) {
      RingBoard next = open.front();
      next.Turn(ring);
      const int turn = so_far ? so_far : ring;
      if (next.GemsAtHome() > start.GemsAtHome()) {
        return player.Click(engine::Format("spr_{}_round_light{}", word, turn));
      }
      if (first_turn.emplace(Colours(next), turn).second) open.push_back(next);
    }
  }
}

const Moves ENTRYMG("entrymg", NextMove);

}  // namespace
}  // namespace play
