#include "game/levels/levelext/chapterext.h"

#include "game/catalogue/full_catalogue.h"
#include "game/levels/levelext/levelext.h"

namespace play {

game::Catalogue levelext::ChapterExtOf(const game::RoomList& rooms) {
  game::Catalogue all = game::FullCatalogue();
  all.levels["levelext"] = game::levelext::MakeLevel(all.AddRooms(rooms));
  return all;
}

}  // namespace play
