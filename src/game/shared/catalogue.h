// The table of factories through which the kernel reaches levels and rooms without including them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/shared/room.h"

namespace game {

// Adds a level's widgets, hands its plan to the loader, and starts it.
class LevelModule : public Module {
 public:
  using Module::Module;

  virtual void Start(const std::optional<std::string>& param) = 0;
};

using LevelFactory = std::function<std::unique_ptr<LevelModule>(Level&)>;
using RoomFactory = std::function<std::unique_ptr<Room>(Level&)>;

struct Catalogue {
  std::map<std::string, LevelFactory> levels;  // "level1"
  std::map<std::string, RoomFactory> rooms;    // "rm_grove"
};

}  // namespace game
