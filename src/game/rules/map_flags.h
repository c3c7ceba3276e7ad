// What the story tells the map and the diary, and the markers that the map shows for tasks and coins.
#pragma once

#include <string>

#include "game/kernel/module.h"
#include "game/services/season.h"

namespace game {

// A room is named without its prefix: "grove". In a level without the map these do nothing.
class MapFlags : public Module {
 public:
  using Module::Module;

  void VisitMapRoom(const std::string& room);  // also makes it the player's position
  void UpdateMapTime(Season season);
  void UpdateMapBack(Season season);
  // Holds the rooms shut on the map, or lets the map reach them again.
  void LockMapRooms(const Names& rooms, bool lock);
  // Flags the rooms in which a step can be done now, and those that still hold a coin.
  void MapSetTask();

  // Records a found page, from 1. The diary next opens at its spread.
  void AddPageDiary(int page);
};

}  // namespace game
