// The door's sliding bars: the next pull along a shortest way, from wherever on it the board stands. A board
// off that way starts again.
#include "engine/format.h"
#include "game/levels/level2/block_board.h"
#include "support/moves.h"
#include "support/moves/door_path.h"

namespace play {
namespace {

using game::level2::BlockBoard;

void NextMove(Player& player, const std::string& word) {
  const Value saved = player.Record("win_" + word).Get("state");
  BlockBoard board;
  std::size_t step = 0;
  while (step < DOOR_PATH.size() && board.Write() != saved) {
    board.Toward(DOOR_PATH[step].bar, DOOR_PATH[step].columns, DOOR_PATH[step].rows);
    ++step;
  }
  if (board.Write() != saved) return player.Reset();

  // Held by its first cell, the bar follows the pointer to the next cell.
  const auto [bar, columns, rows] = DOOR_PATH[step];
  const Vec2 from = DoorCellPos(board.At(bar));
  const Vec2 to = from + Vec2{DOOR_CELL * columns, DOOR_CELL * rows};
  player.Note("pull " + engine::Format("spr_{}_object{}", word, bar), from);
  player.Drive().Move(from);
  player.Drive().Press(from);
  player.Wait(0.1);
  player.Drive().Move((from + to) / 2);
  player.Wait(0.1);
  player.Drive().Move(to);
  player.Wait(0.2);
  player.Drive().Release(to);
  player.Wait(0.1);
}

const Moves DOORROOM("doorroom", NextMove);

}  // namespace
}  // namespace play
