#include "game/catalogue/full_catalogue.h"

#include "game/levels/level1/level1.h"
#include "game/levels/level2/level2.h"
#include "game/levels/level3/level3.h"
#include "game/levels/levelext/levelext.h"
#include "game/levels/levelscr/levelscr.h"
#include "game/levels/menu/menu.h"

namespace game {

// Every chapter of the game, the bonus chapter with them.
const Catalogue& FullCatalogue() {
  static const Catalogue catalogue = [] {
    Catalogue all;
    AddMenu(all);
    AddLevel1(all);
    AddLevel2(all);
    AddLevel3(all);
    AddLevelExt(all);
    AddLevelScr(all);
    return all;
  }();
  return catalogue;
}

}  // namespace game
