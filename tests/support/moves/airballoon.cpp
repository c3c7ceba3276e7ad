// The lock of the balloon's box. Until its board is in, the one way to open it is the puzzle's skip button,
// once it has recharged.
#include "support/moves.h"

namespace play {
namespace {

constexpr char SKIP[] = "obj_int_button_skip_impl";
constexpr double RECHARGE = 31;

void NextMove(Player& player, const std::string&) {
  if (!player.Await([&] { return player.CanPress(SKIP); })) player.GiveUp("the skip button is not there");
  player.Wait(RECHARGE);
  player.Click(SKIP);
}

const Moves AIRBALLOON("airballoon", NextMove);

}  // namespace
}  // namespace play
