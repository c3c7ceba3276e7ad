// Every level and room of the game, for an executable to hand to the kernel.
#pragma once

#include "game/kernel/catalogue.h"

namespace game {

const Catalogue& FullCatalogue();

}  // namespace game
