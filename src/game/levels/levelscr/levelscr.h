// The replay level: scenes and mini-games played again from the mystery room.
#pragma once

namespace game {

struct Catalogue;

void AddLevelScr(Catalogue& catalogue);

}  // namespace game
