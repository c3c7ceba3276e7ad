// The back key, Android's or Esc on a computer: closes whatever is topmost, or leaves the place.
#pragma once

#include <string>

#include "game/kernel/module.h"

namespace game {

class BackKey : public Module {
 public:
  using Module::Module;

  void Press();

  bool enabled = true;

 private:
  void LeaveRoom(const std::string& room);
  void LeaveMainMenu();
  void LeaveScene(const std::string& room);
};

}  // namespace game
