// The painted pennant: the first strip that is out of place changes with the one that stands in its slot.
#include <algorithm>

#include "engine/format.h"
#include "support/moves.h"

namespace play {
namespace {

constexpr int STRIPS = 6;

std::string Strip(std::ptrdiff_t n) { return engine::Format("spr_pennant_detail{}", n); }

void NextMove(Player& player, const std::string&) {
  for (int n = 1; n <= STRIPS; ++n) {
    if (player.Sees(Strip(n) + "_light")) player.Click(Strip(n));
  }
  const std::vector<int> slots = player.Record("win_pennant").Get("state").Ints(1, STRIPS).value();
  int n = 1;
  while (slots.at(n - 1) == n) ++n;
  player.Click(Strip(n));
  player.Click(Strip(std::ranges::find(slots, n) - slots.begin() + 1));
}

const Moves PENNANT("pennant", NextMove);

}  // namespace
}  // namespace play
