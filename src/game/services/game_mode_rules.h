// Which help each game mode gives, and how a change of game mode or performance mode reaches the rooms.
#pragma once

#include <string>

#include "game/kernel/click_messages.h"
#include "game/kernel/module.h"

namespace game {

// The kinds of help. Custom mode has a switch for each.
enum class Aid { HINT, SKIP, CURSOR, PLUS_INV, SPARKLE_AREA, SPARKLE_HO, TASKS, TEXT, TUTORIAL };

class GameModeRules : public Module {
 public:
  using Module::Module;

  // Applies the profile's game mode to the rules and the widgets, and tells it.
  void ApplyProfileMode();

  // Casual gives all. Advanced lacks the tutorial. Hardcore keeps only the sparkles and the composite items'
  // plus sign.
  bool Allows(Aid aid) const;

  // Both go through the event queue, so a room that is not shown catches up when it next is.
  void ApplyToRooms();
  void UpdatePerformanceMode();
  // These objects of a room stand still while the performance mode is reduced.
  void AddDecorations(const std::string& room, Names objects);

 private:
  void ApplyToRoom(const std::string& room);

  bool subscribed_ = false;
};

}  // namespace game
