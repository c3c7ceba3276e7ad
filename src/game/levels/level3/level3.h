// Chapter 3: the temple of elements, where the griffin's trail ends and Tim is found.
#pragma once

#include <string>
#include <vector>

#include "game/kernel/catalogue.h"

namespace game {

void AddLevel3(Catalogue& catalogue);

namespace level3 {

// The chapter with these of its rooms, for a catalogue that has them: its graph, its items and its HUD.
LevelFactory MakeLevel(std::vector<std::string> room_names);

}  // namespace level3
}  // namespace game
