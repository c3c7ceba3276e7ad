#include "game/levels/level1/level1.h"

namespace game {

void AddLevel1(Catalogue&) {}

}  // namespace game
