// Chapter 3 as its tests see it: the whole game, which leads into it from chapter 2, and room players that
// begin in one of its rooms.
#pragma once

#include <string>

#include "drive/driver.h"
#include "game/kernel/catalogue.h"
#include "game/levels/level2/chapter2.h"
#include "support/player.h"

namespace play {

drive::DriverOptions InChapter3(drive::DriverOptions options);

namespace level3 {

// The whole game, with chapter 3 made of these rooms alone; stand-ins (`StandIn` of chapter2.h) may be among
// them.
game::Catalogue Chapter3Of(const game::RoomList& rooms);

// The chapter's scenes, in a game whose host rooms for them are still to be built: each waits as a blank
// place, and the player starts in the scene.
drive::DriverOptions WithItsScenes(drive::DriverOptions options);

// A scene or mini-game still to be built: a blank place of that name, where the player arrives and stays.
game::RoomFactory Awaited(std::string name);

// A player who begins in one room of chapter 3, from a game saved with these steps done (and the chapter's
// openings), in a catalogue of the test's own.
class RoomPlayer : public play::RoomPlayer {
 public:
  RoomPlayer(const game::Catalogue& catalogue, const std::string& word, const Names& done, int width,
             bool collectors = true)
      : play::RoomPlayer(catalogue, word, done, width, CHAPTER_3, collectors) {}
};

}  // namespace level3
}  // namespace play
