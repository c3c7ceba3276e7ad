// The whole game with the developer console, for the developer build's executables and tests.
#pragma once

#include "game/kernel/catalogue.h"

namespace game {

const Catalogue& DeveloperCatalogue();

}  // namespace game
