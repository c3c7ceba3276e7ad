// The sparkles that show where the hint points in a hidden-object scene.
#pragma once

#include "game/interface/frame/widget.h"
#include "game/kernel/click_messages.h"

namespace game {

class HintSparkles : public Widget {
 public:
  explicit HintSparkles(Level& level) : Widget(level, "int_effects", FullHand::KEEPS) {}
  void Init() override;

 private:
  void Sparkle(const HintTarget& target);
};

}  // namespace game
