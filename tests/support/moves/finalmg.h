// Where things are on the hex board, for its moves and its tests.
#pragma once

#include "engine/format.h"
#include "game/levels/level1/hex/hex_game.h"
#include "support/player.h"

namespace play {

// The cell on which a piece's anchor lies when the board is full.
game::level1::Cell SolutionCell(int set, int piece);

inline Vec2 CellCenter(Player& player, const std::string& word, game::level1::Cell cell) {
  return player.Center(engine::Format("obj_{}_cell_{}_{}", word, cell.row, cell.Place()));
}

inline std::string PieceName(const std::string& word, int set, int piece) {
  return engine::Format("spr_{}_puzzle{}_{}", word, set, piece);
}

inline game::level1::HexGame SavedHexGame(Player& player, const std::string& word) {
  return game::level1::HexGame::Read(player.Record("win_" + word).Get("game"));
}

}  // namespace play
