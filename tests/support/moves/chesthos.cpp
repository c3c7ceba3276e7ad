// The chest: its list, and in the diary the torn picture.
#include "engine/format.h"
#include "support/moves.h"

namespace play {
namespace {

using engine::Format;

void NextMove(Player& player, const std::string& word) {
  if (player.Zones().empty()) return FollowTaskHint(player, word);
  for (int piece = 1; piece <= 4; ++piece) {
    const std::string handle = Format("spr_{}_puzzle_{}_clone", word, piece);
    if (player.CanPress(handle)) return player.Drag(handle, Format("obj_{}_puzzle_hint_{}", word, piece));
  }
  const std::string hidden = Format("spr_{}_objects_4_1", word);
  player.Click(hidden);
}

const Moves CHESTHOS("chesthos", NextMove);

}  // namespace
}  // namespace play
