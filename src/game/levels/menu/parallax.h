// Lets the layers of a backdrop glide after the pointer, so that the picture has depth.
#pragma once

#include <string>

#include "game/kernel/module.h"
#include "game/story/stagecraft.h"

namespace game::menu {

// The frames of "anm_<word>_parallax" are the views from the screen's left edge to its right. It rests
// whenever that animation does, as on a slow machine.
class Parallax : public Module {
 public:
  Parallax(Level& level, const std::string& word);

  // It follows the pointer every frame, as one of the room's actions.
  Action Follows(const Stagecraft& room);

 private:
  void CatchUp();

  const Object views_;
  double view_ = 0.5;  // from 0 at the left to 1 at the right
};

}  // namespace game::menu
