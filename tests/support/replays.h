// The mystery room's replays, as the test player plays them once a story is won.
#pragma once

#include "support/player.h"

namespace play {

// From the main menu, through the extras into the mystery room: turns through both of its books and plays
// every replay that it offers, each won by its moves without a hint or a skip, and comes back to the mystery
// room. Gives the replays' rooms in the order they were won.
Names PlayEveryReplay(Player& player);

}  // namespace play
