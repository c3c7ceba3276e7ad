#include "game/interface/int_button_skip.h"

#include "game/levels/common/port.h"
#include "game/shared/click_messages.h"

namespace game {

void ButtonSkip::MouseDown() {
  level.port.skip_mg = true;
  level.engine.bus.Send(Event_ButtonSkip_Click{.skip_ready = !Charging()});
}

}  // namespace game
