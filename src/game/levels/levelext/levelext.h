// The bonus chapter: the summer castle four years on, the ghost forest and the lich's stronghold. It is the
// collector's edition's, and opens once the story is won.
#pragma once

#include <string>
#include <vector>

#include "game/kernel/catalogue.h"

namespace game {

void AddLevelExt(Catalogue& catalogue);

namespace levelext {

// The chapter with these of its rooms, for a catalogue that has them: its graph and its HUD.
LevelFactory MakeLevel(std::vector<std::string> room_names);

}  // namespace levelext
}  // namespace game
