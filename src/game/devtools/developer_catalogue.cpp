/*
 * Builds once, on the first call, a copy of the full catalogue whose developer console factory
 * makes a Cheater.
 */
#include "game/devtools/developer_catalogue.h"

#include "game/catalogue/full_catalogue.h"
#include "game/devtools/cheater.h"

namespace game {

const Catalogue& DeveloperCatalogue() {
  static const Catalogue catalogue = [] {
    Catalogue all = FullCatalogue();
    all.developer_console = [](Level& level) { return std::make_unique<Cheater>(level); };
    return all;
  }();
  return catalogue;
}

}  // namespace game
