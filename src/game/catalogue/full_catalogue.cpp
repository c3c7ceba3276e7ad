#include "game/catalogue/full_catalogue.h"

#include "game/levels/level1/level1.h"
#include "game/levels/level2/level2.h"
#include "game/levels/level3/level3.h"
#include "game/levels/levelext/levelext.h"
#include "game/levels/levelscr/levelscr.h"
#include "game/levels/menu/menu.h"

namespace game {

// The chapters that play whole. Those still being built (the bonus chapter) join their tests'
// catalogues only, and the menu tells the player they are to come.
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
