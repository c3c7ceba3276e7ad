// The miracle tree: the mate of the half that waits, shown and not to be pressed, or else the first half of
// any couple that is left.
#include "engine/format.h"
#include "support/moves.h"

namespace play {
namespace {

void NextMove(Player& player, const std::string& word) {
  const auto half = [&word](int couple, int side) {
    return engine::Format("spr_{}_obj_{}_{}", word, couple, side);
  };
  for (int couple = 1; couple <= 6; ++couple) {
    for (const int side : {1, 2}) {
      const std::string mate = half(couple, 3 - side);
      if (player.Sees(half(couple, side)) && !player.CanPress(half(couple, side)) && player.CanPress(mate))
        return player.Click(mate);
    }
  }
  for (int couple = 1; couple <= 6; ++couple) {
    if (player.CanPress(half(couple, 1))) return player.Click(half(couple, 1));
  }
  player.Settle();  // nothing can be pressed just now
}

const Moves MIRACLETREE("miracletree", NextMove);

}  // namespace
}  // namespace play
