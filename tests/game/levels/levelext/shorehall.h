// The shore and the hall of the bonus chapter, in a game of their own: a bare entry hall stands in for the
// chapter's other rooms, holding what they would give.
#pragma once

#include <string>

#include "game/levels/levelext/chapterext.h"
#include "support/story.h"

namespace play::levelext {

// The shore, the hall and its alchemical scene. The chapter's items that they take or give are in the bar
// as the chapter's item module holds them, and in the entry hall lies what the other rooms would give
// them, with the cat among it.
const game::Catalogue& ShoreAndHall();

class ShoreHallPlayer : public RoomPlayer {
 public:
  ShoreHallPlayer(const std::string& word, const Names& done, int width = 1024)
      : RoomPlayer(ShoreAndHall(), word, done, width) {}

  // An object of the running level's scene, as it stands.
  engine::Object Scene(const std::string& name);
  std::string Shown() { return play::Shown(*this); }
  std::string RemarkOn(const std::string& object) { return play::RemarkOn(*this, object); }
  // Drops an item of the bar on a place, whether it takes it or not.
  void Use(const std::string& item, const std::string& place);
};

}  // namespace play::levelext
