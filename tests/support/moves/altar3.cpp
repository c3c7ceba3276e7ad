// The altar's rune stones: the first stone that is not where the untangled order wants it is dragged onto
// the stone that lies there, and the two change places. After the winning move the player watches what
// follows.
#include "engine/format.h"
#include "game/levels/level3/rune_board.h"
#include "support/moves.h"

namespace play {
namespace {

using game::level3::RuneBoard;

void NextMove(Player& player, const std::string& word) {
  // Untangled, the runes fade and the altar is left for the legend; it opens again on the doors' leaves.
  if (!player.CanPress(engine::Format("spr_{}_stone_1", word))) return player.Settle();
  const RuneBoard board = RuneBoard::Read(player.Record("win_" + word));
  for (int stone = 1; stone <= RuneBoard::STONES; ++stone) {
    const int slot = RuneBoard::SOLVED[stone - 1];
    if (board.SlotOf(stone) == slot) continue;
    return player.Drag(engine::Format("spr_{}_stone_{}", word, stone),
                       engine::Format("spr_{}_stone_{}", word, board.StoneOn(slot)));
  }
}

const Moves ALTAR3("altar3", NextMove);

}  // namespace
}  // namespace play
