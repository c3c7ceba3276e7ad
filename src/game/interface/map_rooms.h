// The map's table of story rooms, and the rule that turns a room's flags into the look of its marker.
#pragma once

#include <string_view>
#include <vector>

namespace game {

struct MapRoom {
  std::string_view key;  // the room's name less "rm_"
  int screen;            // its chapter, 1 to 4
  bool visit;
  bool collect2;  // a coin is still to be found
  bool lock = false;
  bool activ = false;  // a task is open
};

struct MarkerLook {
  bool shown = false;
  bool takes_press = false;
  bool picture = false;
  bool task_light = false;
  bool coin_badge = false;
  bool blocked_badge = false;
};

// The table as every level begins with it.
std::vector<MapRoom> MapRoomTable();

// `aids` is false in the game modes whose map gives nothing away.
MarkerLook LookOf(const MapRoom& room, bool aids);

}  // namespace game
