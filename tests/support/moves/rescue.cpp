// The charms behind the stone hall's door: the first charm that can be pressed, and then the wait until
// the shuffle has settled and input is back.
#include "engine/format.h"
#include "support/moves.h"

namespace play {
namespace {

constexpr int KINDS = 6;
constexpr double SETTLE = 2.6;

void NextMove(Player& player, const std::string& word) {
  for (int kind = 1; kind <= KINDS; ++kind) {
    for (const int copy : {1, 2}) {
      const std::string charm = engine::Format("spr_{}_objects_{}_{}", word, kind, copy);
      if (!player.CanPress(charm)) continue;
      player.Click(charm);
      player.Wait(0.5);
      player.Await([&] { return !player.Locked(); }, SETTLE);
      return player.Wait(0.45);  // the objects' blink
    }
  }
  player.Wait(0.5);
}

const Moves RESCUE("rescue", NextMove);

}  // namespace
}  // namespace play
