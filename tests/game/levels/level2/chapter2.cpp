#include "game/levels/level2/chapter2.h"

#include "game/catalogue/full_catalogue.h"
#include "game/levels/level2/level2.h"

namespace play {

drive::DriverOptions InChapter2(drive::DriverOptions options) {
  static const game::Catalogue catalogue = [] {
    game::Catalogue all = game::FullCatalogue();
    game::AddLevel2(all);
    return all;
  }();
  options.catalogue = &catalogue;
  return options;
}

}  // namespace play
