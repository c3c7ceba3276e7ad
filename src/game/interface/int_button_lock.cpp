#include "game/interface/int_button_lock.h"

#include "game/interface/frame/interface.h"
#include "game/services/handheld.h"
#include "game/services/hover_glow.h"

namespace game {

void ButtonLock::Init() {
  // In a level without the bar, the button stays out of sight.
  Root().Detach().AttachTo("obj_int_inventory_lock");
  const Object button = scene["obj_int_button_lock"].OnPress([this] { MouseDown(); });
  if (level.handheld.Hovers()) level.hover_glow.BindButton(button, Name());
}

void ButtonLock::SetLock(bool autohide) {
  autohide_ = autohide;
  const std::string picture =
      Format("assets/interface/resources/button_lock/lock_{}", autohide ? "on" : "off");
  scene["spr_int_button_lock"].SetRes(picture);
  scene["spr_int_button_lock_focus"].SetRes(picture + "_act");
}

// The kernel answers the message with SetLock before the send returns.
void ButtonLock::MouseDown() {
  level.engine.bus.Send(EventButtonLockClick{});
  autohide_ ? level.interface.InventoryClose() : level.interface.InventoryOpen();
}

}  // namespace game
