// Lets the layers of a backdrop glide after the pointer, so that the picture has depth.
#pragma once

#include <string>

#include "game/kernel/module.h"

namespace game::menu {

// The frames of "anm_<word>_parallax" are the views from the screen's left edge to its right. It rests
// whenever its timer "tmr_<word>_parallax" does.
class Parallax : public Module {
 public:
  Parallax(Level& level, const std::string& word);

  void Follow();

 private:
  const Object views_;
  const Object timer_;
  double view_ = 0.5;  // from 0 at the left to 1 at the right
};

}  // namespace game::menu
