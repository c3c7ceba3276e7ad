#include "game/levels/levelscr/levelscr.h"

namespace game {

void AddLevelScr(Catalogue&) {}

}  // namespace game
