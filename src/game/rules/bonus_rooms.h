// Visits to the credits and the collections from a running chapter, with the HUD put away meanwhile.
#pragma once

#include <string>
#include <vector>

#include "game/interface/frame/widget_id.h"
#include "game/kernel/module.h"

namespace game {

class BonusRooms : public Module {
 public:
  using Module::Module;

  void EnterBonusRm(const std::string& room);
  // For the bonus room's Close: brings back the widgets that the entry hid.
  void ExitBonusRm();

 private:
  void SetShown(WidgetId id, bool shown);
  void SetSceneInventoryShown(bool shown);

  std::vector<WidgetId> hidden_;
};

}  // namespace game
