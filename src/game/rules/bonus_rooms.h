// Visits to the credits and the collections from a running chapter, with the HUD put away meanwhile.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/interface/frame/widget_id.h"
#include "game/kernel/module.h"

namespace game {

class BonusRooms : public Module {
 public:
  using Module::Module;

  // A press on the map, a banner or the menu. Nothing happens in a level that lacks the room.
  void Choose(const std::string& room, std::optional<double> zones_close_time);
  void EnterBonusRm(const std::string& room);
  // For the bonus room's Close: brings back the widgets that the entry hid.
  void ExitBonusRm();

 private:
  void SetShown(WidgetId id, bool shown);
  void SetSceneInventoryShown(bool shown);

  std::vector<WidgetId> hidden_;
};

}  // namespace game
