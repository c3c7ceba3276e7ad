// The entry hall and the spirit book as their tests see them: both rooms, with stand-ins for the rooms of
// the chapter around them.
#pragma once

#include "game/levels/levelext/chapterext.h"

namespace play::levelext {

const game::Catalogue& CastleRooms();

class CastlePlayer : public RoomPlayer {
 public:
  CastlePlayer(const std::string& word, const Names& done, bool wide = true)
      : RoomPlayer(CastleRooms(), word, done, wide ? engine::WIDE_WIDTH : engine::NARROW_WIDTH) {}

  engine::Object Scene(const std::string& name);
  void DragItem(const std::string& item, const std::string& target);
  // The slot that each book stands on now, by the books' places on the shelf.
  std::vector<int> Shelf();
};

}  // namespace play::levelext
