// The rules and reset buttons, which fade in by the left edge while a puzzle is open.
#pragma once

#include "game/interface/plain_button.h"

namespace game {

class FadingButton : public PlainButton {
 public:
  using PlainButton::PlainButton;
  void Init() override;

  void Show();
  void Hide();
  // Ends a fade out at once: the room it lay over has gone.
  void PutAway();
  bool Shown() const { return Inner()->input; }  // in, or on its way in

  double shift_y = 0;  // from its usual height, at the next show only

 private:
  virtual void Hidden() {}

  double pos_y_ = 0;
};

class ButtonReset : public FadingButton {
 public:
  explicit ButtonReset(Level& level) : FadingButton(level, Which::RESET) {}
};

class ButtonInfo : public FadingButton {
 public:
  explicit ButtonInfo(Level& level) : FadingButton(level, Which::INFO) {}

  // A puzzle that has moved or mirrored the two buttons sets this as it closes. They fade out where they
  // stand, and then go back to their usual places.
  bool set_default_pos = false;
  // Both buttons back in their usual places now, for a puzzle that leaves while they are not fading out.
  void DefaultPlaces();

 private:
  void Hidden() override;
};

}  // namespace game
