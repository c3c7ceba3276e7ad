#include "game/interface/int_button_skip.h"

#include "game/kernel/click_messages.h"
#include "game/services/port.h"

namespace game {

void ButtonSkip::MouseDown() {
  level.port.skip_mg = true;
  level.engine.bus.Send(EventButtonSkipClick{.skip_ready = !Charging()});
}

}  // namespace game
