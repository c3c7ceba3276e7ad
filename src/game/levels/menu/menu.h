// The front end: the menu level and its rooms.
#pragma once

namespace game {

struct Catalogue;

void AddMenu(Catalogue& catalogue);

}  // namespace game
