// The back key, Android's or Esc on a computer: closes whatever is topmost, or leaves the place.
#pragma once

#include <string>

#include "game/kernel/module.h"

namespace game {

class BackKey : public Module {
 public:
  using Module::Module;

  void Press();
  // For this long from now the key does nothing: it was meant for what has just gone by itself.
  void HoldOff(double time);

  bool enabled = true;

 private:
  void LeaveRoom(const std::string& room);
  void LeaveMainMenu();
  void LeaveScene(const std::string& room);

  double held_until_ = 0;
};

}  // namespace game
