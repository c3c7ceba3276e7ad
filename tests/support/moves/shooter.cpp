// The demons: whatever can be shot now, a leaping demon or a flying bone, is shot; else the player waits.
#include "engine/format.h"
#include "support/moves.h"
#include "support/story.h"

namespace play {
namespace {

void NextMove(Player& player, const std::string& word) {
  if (player.CanPress("obj_shooter_use_bowandarrows")) {
    ShowItem(player, "inv_bowandarrows");
    return player.Drag("inv_bowandarrows", "obj_shooter_use_bowandarrows");
  }
  for (int d = 1; d <= 2; ++d) {
    const std::string area = engine::Format("obj_{}_demon{}_shot", word, d);
    if (player.CanPress(area)) return player.Click(area);
    for (int b = 1; b <= 2; ++b) {
      const std::string bone = engine::Format("spr_{}_demon{}_bone{}", word, d, b);
      if (player.CanPress(bone)) return player.Click(bone);
    }
  }
  player.Wait(0.2);
}

const Moves SHOOTER("shooter", NextMove);

}  // namespace
}  // namespace play
