// Chapter 2 as its room tests see it: a player saved in one of its rooms, and stand-ins for rooms of a later
// chapter that are still to be built.
#pragma once

#include <string>

#include "drive/driver.h"
#include "game/kernel/catalogue.h"
#include "support/chapters.h"
#include "support/player.h"

namespace play {

// A room of a test's own that stands in for one still to be built: the items lie ready to be taken, and an
// arrow "grm_<word>_<way_back>" leads back.
game::RoomFactory StandIn(std::string word, std::string way_back, Names items);

// A player who begins in one room of chapter 2, or of another chapter, from a game saved with these steps
// done: in the whole game, or in a catalogue of the test's own, in the collector's edition or the standard
// one.
class RoomPlayer : public Player {
 public:
  RoomPlayer(const std::string& word, const Names& done, int width);
  RoomPlayer(const game::Catalogue& catalogue, const std::string& word, const Names& done, int width,
             const Chapter& chapter = CHAPTER_2, bool collectors = true);

  // A picture of the room, or of one of its zones, for whoever looks over the tests' shots. A zone that it
  // opens is closed again.
  void LookAt(const std::string& name, const std::string& zone = {});
  std::string Remark();
  void Do(const Names& steps);

 private:
  std::string word_;
  int width_;
};

}  // namespace play
