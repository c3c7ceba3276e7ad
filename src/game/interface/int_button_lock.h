// The padlock on the inventory bar, which switches the bar's auto-hide.
#pragma once

#include "game/interface/frame/widget.h"

namespace game {

class ButtonLock : public Widget {
 public:
  explicit ButtonLock(Level& level) : Widget(level, "int_button_lock") {}
  void Init() override;

  void SetLock(bool autohide);

 private:
  void MouseDown();

  bool autohide_ = false;
};

}  // namespace game
