// The rules and reset buttons, which slide in from the left edge while a puzzle is open.
#pragma once

#include "game/interface/plain_button.h"

namespace game {

class SlideButton : public PlainButton {
 public:
  using PlainButton::PlainButton;
  void Init() override;

  void Show();
  void Hide();
  // Ends a slide out where it is going: the room it slid over has gone.
  void PutAway();

  double shift_y = 0;  // from its usual height, at the next show only

 private:
  virtual void Hidden() {}
  double AwayX() const;

  double pos_y_ = 0;
};

class ButtonReset : public SlideButton {
 public:
  explicit ButtonReset(Level& level) : SlideButton(level, Which::RESET) {}
};

class ButtonInfo : public SlideButton {
 public:
  explicit ButtonInfo(Level& level) : SlideButton(level, Which::INFO) {}

  // A puzzle that has moved or mirrored the two buttons sets this as it closes. They slide out where they
  // stand, and then go back to their usual places.
  bool set_default_pos = false;
  // Both buttons back in their usual places now, for a puzzle that leaves while they are not sliding out.
  void DefaultPlaces();

 private:
  void Hidden() override;
};

}  // namespace game
