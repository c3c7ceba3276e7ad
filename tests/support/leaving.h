// Leaving the game in the middle of something, and what a game that comes back must hold.
#pragma once

#include <string>

#include "support/player.h"

namespace play {

// The steps done without a step that they need, as "<step> without <need>", but for a need that is a scene
// or puzzle under way. A game that comes back whole has none.
Names Stranded(Player& player);

// The open steps that cannot be reached by pointer: their room, zone gate or place is gone or will not take
// a press. Each is walked to, so the player is moved about; a step that was reached is not done.
Names Unreachable(Player& player);

}  // namespace play
