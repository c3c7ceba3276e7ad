// What the whole-game tests know of each chapter. A new chapter joins them with a row here and its moves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/player.h"

namespace play {

// A coin, collectible or morphing object.
struct Treasure {
  std::string object;
  std::string room;
  std::string reachable_after;
};

struct Chapter {
  std::string level;
  std::string last_step;
  std::string next_level;
  std::string next_room;
  std::vector<Treasure> treasures;
  Names unsaved;    // objects whose look starts afresh after a load
  Names leftovers;  // the items that are still in the bar at the end
};

extern const Chapter CHAPTER_1;
// In the story's order, as far as it is built.
extern const std::vector<const Chapter*> CHAPTERS;

// A new game in casual mode, with a profile made beforehand.
drive::DriverOptions NewGame(std::uint64_t seed);

// Whether the story has gone on to the next chapter.
bool Finished(Player& player, const Chapter& chapter);

// 1 to `usual`, or to the number in CORVESSA_SEEDS.
std::vector<int> Seeds(int usual);

}  // namespace play
