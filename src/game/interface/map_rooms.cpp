/*
 * Hands out a fresh copy of the map's room rows and works out a marker's look from one room's
 * flags. LookOf keeps no state, so a changed flag shows only when it is asked again with the
 * changed room.
 */
#include "game/interface/map_rooms.h"

namespace game {

// The rows stop before `lock` and `activ`, so both begin false.
std::vector<MapRoom> MapRoomTable() {
  // Key, screen, visited from the start, holds a coin.
  return {
      {"grove", 1, false, true},        {"wintercastle", 1, false, true},
      {"chamber", 1, false, true},      {"summercastle", 1, false, true},
      {"hall", 1, false, true},         {"shore", 1, false, true},
      {"caverm", 1, false, false},

      {"ruins", 2, false, false},       {"pier", 2, false, true},
      {"aircraft", 2, false, true},     {"village", 2, false, true},
      {"house", 2, false, true},        {"timsroom", 2, false, false},

      {"village3", 3, true, true},      {"house3", 3, true, true},
      {"timsroom3", 3, true, false},    {"centralhall", 3, false, true},
      {"forestglade", 3, false, true},  {"sanctuary", 3, false, true},
      {"stonehall", 3, false, false},   {"templeofelements", 3, false, true},
      {"treasury", 3, false, false},

      {"summercastle4", 4, true, true}, {"shore4", 4, false, true},
      {"hall4", 4, false, true},        {"entryhall", 4, false, true},
      {"ghostforest", 4, false, true},  {"lichstronghold", 4, false, true},
      {"palaces", 4, false, true},      {"privateroom", 4, false, false},
  };
}

MarkerLook LookOf(const MapRoom& room, bool aids) {
  if (!room.visit) return {};
  // A lock wins over an open task or a coin, and its badge shows even without aids.
  if (room.lock) return {.shown = true, .blocked_badge = true};
  // With aids, an open task swaps the picture for the light; without them the marker is bare but
  // still takes a press.
  return {.shown = true,
          .takes_press = true,
          .picture = aids && !room.activ,
          .task_light = aids && room.activ,
          .coin_badge = aids && room.collect2};
}

}  // namespace game
