#include "game/levels/level2/chapter2.h"

#include "game/catalogue/full_catalogue.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/game.h"
#include "game/kernel/level.h"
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

void Bring(Player& player, const Names& items) {
  for (const auto& item : items) player.Drive().GetGame().RunningLevel()->interface.InventoryItemAdd(item);
  player.Wait(1);
}

}  // namespace play
