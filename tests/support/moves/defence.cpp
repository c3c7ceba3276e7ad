// The duel: the lit guard's stance is read from the screen and answered so that no blow comes back, the sword
// against a shield and the shield against a raised sword.
#include "engine/format.h"
#include "support/moves.h"

namespace play {
namespace {

void NextMove(Player& player, const std::string& word) {
  for (int guard = 1; guard <= 3; ++guard) {
    const Value light = player.Drive().Object(engine::Format("spr_{}_light_{}", word, guard));
    if (light.Get("alpha").Number().value_or(0) < 1) continue;
    // Its stance is answered as soon as it shows, while the sword is still being raised.
    const bool raised = player.Sees(engine::Format("anm_{}_guard_{}_getsword", word, guard)) ||
                        player.Sees(engine::Format("anm_{}_guard_{}_getsword_static", word, guard));
    return player.Click(engine::Format("obj_{}_button_{}", word, raised ? "shield" : "sword"));
  }
  player.Wait(0.5);  // the blows are being struck, or a guard takes its stance
}

const Moves DEFENCE("defence", NextMove);

}  // namespace
}  // namespace play
