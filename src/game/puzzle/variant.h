// A hidden-object scene or mini-game is built either for the story or for its replay.
#pragma once

#include "game/kernel/catalogue.h"

namespace game {

enum class Variant { STORY, REPLAY };

using PuzzleFactory = std::unique_ptr<Room> (*)(Level&, Variant);

inline RoomFactory InStory(PuzzleFactory make) {
  return [make](Level& level) { return make(level, Variant::STORY); };
}

inline RoomFactory AsReplay(PuzzleFactory make) {
  return [make](Level& level) { return make(level, Variant::REPLAY); };
}

}  // namespace game
