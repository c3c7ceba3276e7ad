// The loading picture as a widget. It covers the screen and takes every click for as long as a level has it.
#pragma once

#include "game/interface/frame/widget.h"

namespace game {

class LoadingScreen : public Widget {
 public:
  explicit LoadingScreen(Level& level) : Widget(level, "int_loading", FullHand::KEEPS) {}
};

}  // namespace game
