// The table of factories through which the kernel reaches levels and rooms without including them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/kernel/developer_console.h"
#include "game/kernel/level_plan.h"
#include "game/kernel/room.h"

namespace game {

// Adds a level's widgets, hands its plan to the loader, and starts it.
class LevelModule : public Module {
 public:
  using Module::Module;

  virtual void Start(const std::optional<std::string>& param) = 0;
};

using LevelFactory = std::function<std::unique_ptr<LevelModule>(Level&)>;
using RoomFactory = std::function<std::unique_ptr<Room>(Level&)>;

using RoomList = std::vector<std::pair<std::string, RoomFactory>>;

struct Catalogue {
  // Answers their names, in order.
  Names AddRooms(const RoomList& list) {
    Names names;
    for (const auto& [name, factory] : list) {
      rooms[name] = factory;
      names.push_back(name);
    }
    return names;
  }

  // A chapter's steps join those of its story, whose saved progress holds no others.
  void AddSteps(ProgressType story, const std::vector<GraphRow>& graph) {
    for (const GraphRow& row : graph) steps[story].insert(row.name);
  }

  std::map<std::string, LevelFactory> levels;  // "level1"
  std::map<std::string, RoomFactory> rooms;    // "rm_grove"
  DeveloperConsoleFactory developer_console;   // empty in the player's build
  // By story, where it is known: a catalogue made for a test may leave it out.
  std::map<ProgressType, std::set<std::string, std::less<>>> steps;
};

}  // namespace game
