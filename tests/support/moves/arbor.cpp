// The arbor's aiming game: waits for the sweeping sight to cross the statue's shield, and shoots.
#include <cmath>

#include "support/moves.h"

namespace play {
namespace {

constexpr double NEAR = 40;

void NextMove(Player& player, const std::string&) {
  player.Await(
      [&player] {
        if (!player.Sees("spr_arbor_aim")) return false;
        const Vec2 sight = player.Center("spr_arbor_aim");
        const Vec2 target = player.Center("obj_arbor_check_obj");
        return std::abs(sight.x - target.x) < NEAR && std::abs(sight.y - target.y) < NEAR;
      },
      30);
  player.Click("obj_arbor_clk");
}

const Moves ARBOR("arbor", NextMove);

}  // namespace
}  // namespace play
