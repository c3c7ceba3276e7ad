// The study: its list, and then the runes, for which the magnifier has to catch up with the pointer first.
#include "engine/format.h"
#include "support/moves.h"

namespace play {
namespace {

using engine::Format;

void NextMove(Player& player, const std::string& word) {
  for (int symbol = 1; symbol <= 5 && player.Record("win_" + word).Get("loupe").IsSet(); ++symbol) {
    const std::string hidden = Format("spr_{}_hidden{}", word, symbol);
    if (!player.Exists(hidden)) continue;
    const Vec2 rune = player.Center(hidden);
    player.Drive().Move(rune);
    player.Wait(0.1);
    return player.ClickAt(rune);
  }
  FollowTaskHint(player, word);
}

const Moves MAGICHOS("magichos", NextMove);

}  // namespace
}  // namespace play
