#include "game/levels/menu/menu.h"

namespace game {

void AddMenu(Catalogue&) {}

}  // namespace game
