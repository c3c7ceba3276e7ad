// The grate's chips, for its own tests as for the test player.
#pragma once

#include <string>
#include <vector>

#include "game/levels/level3/chain_board.h"
#include "support/player.h"

namespace play {

// Presses the first chip, carries the pointer through the others' middles in turn, and lets go on the last.
void DrawChain(Player& player, const std::string& word,
               const std::vector<game::level3::ChainBoard::Cell>& chain);

}  // namespace play
