// The bonus chapter as its tests see it: the whole game, with the chapter made of a test's own rooms, and
// room players that begin in one of them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/kernel/catalogue.h"
#include "game/levels/level2/chapter2.h"
#include "support/player.h"

namespace play::levelext {

// The whole game, with the bonus chapter made of these rooms alone; stand-ins (`StandIn` of chapter2.h) may
// be among them.
game::Catalogue ChapterExtOf(const game::RoomList& rooms);

// A stand-in host: the items lie ready to be taken, and each of the scenes has its gate
// "gho_<word>_<scene>", on which an item can be dropped as well. It defines these inventory items and the
// `carried` ones, those that the chapter's inventory does not define yet.
game::RoomFactory HostStandIn(std::string word, Names items, Names scenes, Names carried = {});

// The chapter with its hidden-object scenes, their hosts as stand-ins, and the room after the last of them.
drive::DriverOptions WithItsScenes(drive::DriverOptions options);
const game::Catalogue& ScenesCatalogue();

// A player who begins in one room of the bonus chapter, from a game saved with these steps done (and the
// chapter's openings), in a catalogue of the test's own.
class RoomPlayer : public play::RoomPlayer {
 public:
  RoomPlayer(const game::Catalogue& catalogue, const std::string& word, const Names& done, int width)
      : play::RoomPlayer(catalogue, word, done, width, CHAPTER_EXT) {}
};

// Each place, pressed empty-handed in its zone, says "bbt_<place without its obj_>" and gives the input back.
void ExpectEachPlaceSaysWhatItLacks(play::RoomPlayer& player,
                                    const std::vector<std::pair<std::string, std::string>>& zones_and_places);

}  // namespace play::levelext
