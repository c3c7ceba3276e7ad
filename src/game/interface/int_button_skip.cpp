/*
 * Each press sets the handheld's skip flag and sends a click message, even while charging.
 */
#include "game/interface/int_button_skip.h"

#include "game/kernel/click_messages.h"
#include "game/services/handheld.h"

namespace game {

void ButtonSkip::MouseDown() {
  level.handheld.skip_mg = true;
  level.engine.bus.Send(EventButtonSkipClick{.skip_ready = !Charging()});
}

}  // namespace game
