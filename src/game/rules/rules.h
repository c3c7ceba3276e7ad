// Sets up the rules that every room shares, and answers the HUD's plain buttons and the engine's hooks.
// The hint, skip, reset and info buttons are answered by Hints and MiniGameFrame.
#pragma once

#include <string>

#include "game/kernel/module.h"
#include "game/rules/back_key.h"

namespace game {

class Rules : public Module {
 public:
  explicit Rules(Level& level) : Module(level), back_key_(level) {}

  // Initialises the other rule classes, whose operations the layouts bind, and loads the shared layouts.
  void Init();
  bool IsFirstPlay() const { return false; }

  void ButtonLockClick();
  void ButtonMapClick();
  void ButtonGuideClick();
  void PanelNotificationClick(const std::string& notification_type);

  // Fades the main HUD out, or brings it back at once.
  void InterfaceSetVisible(bool visible);

  void AndroidBackPressed() { back_key_.Press(); }
  void EnableAndroidBackButton(bool on) { back_key_.enabled = on; }
  void HoldBackKey(double time) { back_key_.HoldOff(time); }

  // Logs each prerequisite of the progress graph that is not one of its steps.
  void CheckPrgRules() const;

  // Stores the running recharges in the profile table and ends the ducking of the volumes.
  void ApplicationClose();
  void SaveInterfaceTimers();

 private:
  BackKey back_key_;
};

}  // namespace game
