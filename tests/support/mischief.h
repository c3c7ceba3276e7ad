// A player who presses, drags and types at random, and then finds the way back into the game.
#pragma once

#include "engine/random.h"
#include "support/player.h"

namespace play {

// Stops early if it leaves the level: the menu has buttons that rightly wipe a story.
void Rampage(Player& player, engine::Random& random, int inputs);

// Puts down what is in the hand and closes whatever has opened.
void TidyUp(Player& player);

}  // namespace play
