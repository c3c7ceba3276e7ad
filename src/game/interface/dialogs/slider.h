// A knob on a track. The pointer drags an unseen handle freely; the knob follows it along the track.
#pragma once

#include <functional>
#include <string>

#include "game/kernel/module.h"

namespace game {

// For "dialog_options_sfx" the objects are the track "dialog_options_sfx_scroll", the handle
// "dialog_options_sfx_scroll_slider" and the knob "spr_dialog_options_sfx_scroll_slider".
class Slider : public Module {
 public:
  // Values are shares of the track, from 0 to 1.
  struct Listener {
    std::function<void(double)> changed;
    Callback dragged;
    Callback dropped;
  };

  Slider(Level& level, const std::string& name, Listener listener);

  void Place(double share);

 private:
  void ScrollDown();
  void BeginDrag();
  void ScrollDrag();
  void ScrollDrop();
  void ScrollSet(double x);
  void MoveKnob(double x);

  Object handle_;
  Object knob_;
  Object fill_;
  Listener listener_;
  double grip_ = 0;  // from the handle's x to the pointer's
};

}  // namespace game
