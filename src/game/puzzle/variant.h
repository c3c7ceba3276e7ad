// A hidden-object scene or mini-game is built either for the story or for its replay.
#pragma once

#include "game/kernel/catalogue.h"

namespace game {

enum class Variant { STORY, REPLAY };

using PuzzleFactory = std::unique_ptr<Room> (*)(Level& level, Variant variant);

inline RoomFactory InStory(PuzzleFactory make) {
  return [make](Level& level) { return make(level, Variant::STORY); };
}

inline RoomFactory AsReplay(PuzzleFactory make) {
  return [make](Level& level) { return make(level, Variant::REPLAY); };
}

// The order of a mini-game's win steps, after its finale. The story counts the chapter's win, goes on in the
// exit room and runs its story part; the replay counts the clean replay win and goes back to the mystery
// room.
struct WinOrder {
  bool counts_first = true;   // the win is counted before its record is written, or else after it
  bool runs_handlers = true;  // the record's handlers show the won look, or else it is only marked done
};

inline constexpr WinOrder STORY_WIN;
inline constexpr WinOrder REPLAY_WIN{.counts_first = false};

}  // namespace game
