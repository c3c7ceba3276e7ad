// The arbor: its strip, the key on the chest, and in the two zones what lies there.
#include "engine/format.h"
#include "support/moves.h"

namespace play {
namespace {

void NextMove(Player& player, const std::string& word) {
  const Names zones = player.Zones();
  if (zones.empty()) return FollowTaskHint(player, word);
  for (const int number : {1, 2, 3}) {
    const std::string sought = engine::Format("spr_{}_obj_{}", word, number);
    if (player.CanPress(sought)) return player.Click(sought);
  }
  // Nothing is left to find in it just now.
  player.Click("obj_int_frame_subroom_button_" + zones.back());
}

const Moves ARBORHO("arborho", NextMove);

}  // namespace
}  // namespace play
