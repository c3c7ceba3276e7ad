// The arrow puzzle. A parried arrow takes no press, so the first that does is the next.
#include "engine/format.h"
#include "support/moves.h"

namespace play {
namespace {

void NextMove(Player& player, const std::string& word) {
  for (const int n : {1, 2, 3}) {
    const std::string arrow = engine::Format("obj_{}_arrow{}", word, n);
    if (player.CanPress(arrow)) return player.Click(arrow);
  }
}

const Moves TIMEWARP2("timewarp2", NextMove);

}  // namespace
}  // namespace play
