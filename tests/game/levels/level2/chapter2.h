// Chapter 2 as its tests see it, before the game offers it: the whole game with the chapter added.
#pragma once

#include "drive/driver.h"
#include "support/player.h"

namespace play {

drive::DriverOptions InChapter2(drive::DriverOptions options);

// Gives what rooms still to be built would hand over, as if the player had brought it.
void Bring(Player& player, const Names& items);

}  // namespace play
