// The ring puzzle. Outer turns only choose which gems the centre passes on, so all that counts is how many
// gems of each colour lie on each ring: few enough positions to know the distance of every one.
#include <array>
#include <cstdint>
#include <deque>
#include <unordered_map>

#include "engine/format.h"
#include "game/levels/level1/ring_board.h"
#include "support/moves.h"

namespace play {
namespace {

using game::level1::RingBoard;
using Counts = std::uint64_t;  // four bits for each ring and colour
using Choice = std::array<int, 4>;

constexpr Counts One(int ring, int colour) { return Counts{1} << (4 * (4 * (ring % 4) + colour)); }

// Calls `visit` for every choice of one gem from each ring, with all four moved on by `rings`.
void ForEachPass(Counts counts, int rings, auto visit) {
  for (int n = 0; n < 256; ++n) {
    const int colours[] = {n % 4, n / 4 % 4, n / 16 % 4, n / 64};
    Counts next = counts;
    int ring = 0;
    for (; ring < 4 && (counts & 15 * One(ring, colours[ring])); ++ring) {
      next += One(ring + rings, colours[ring]) - One(ring, colours[ring]);
    }
    if (ring == 4) visit(next, Choice{colours[0], colours[1], colours[2], colours[3]});
  }
}

Counts CountsOf(const RingBoard& board) {
  Counts counts = 0;
  for (int ring = 0; ring < 4; ++ring) {
    for (const RingBoard::Gem gem : board.Rings()[ring]) counts += One(ring, gem.home - 1);
  }
  return counts;
}

std::unordered_map<Counts, int> Distances() {
  const Counts solved = CountsOf(RingBoard::Solution());
  std::unordered_map<Counts, int> distance{{solved, 0}};
  for (std::deque<Counts> open{solved}; !open.empty(); open.pop_front()) {
    const int further = distance[open.front()] + 1;
    ForEachPass(open.front(), 3, [&](Counts before, const Choice&) {
      if (distance.try_emplace(before, further).second) open.push_back(before);
    });
  }
  return distance;
}

void NextMove(Player& player, const std::string& word) {
  static const auto distance = Distances();
  const RingBoard board = RingBoard::Read(player.Record("win_" + word).Get("state"));
  const Counts now = CountsOf(board);
  Choice best{};
  ForEachPass(now, 1, [&](Counts next, const Choice& choice) {
    if (distance.at(next) < distance.at(now)) best = choice;
  });

  int ring = 1;
  while (ring < RingBoard::CENTER && board.At(ring, RingBoard::CenterSlot(ring)).home == best[ring - 1] + 1)
    ++ring;
  player.Click(engine::Format("spr_{}_round_light{}", word, ring));
}

const Moves ENTRYMG("entrymg", NextMove);

}  // namespace
}  // namespace play
