// What is looked at when the main menu first opens: the screen mode, the sound device, and then the profile.
// Each check that has something to say opens a dialog, whose close goes on to the next.
#pragma once

#include <optional>
#include <string>

#include "game/kernel/module.h"

namespace game {

class StartupChecks : public Module {
 public:
  using Module::Module;

  void Run();
  void ScreenModeDialogClosed();
  void NoAudioAcknowledged();
  // A notice of what became of the settings or the list of players has been read.
  void FileNoticeRead() { SelectCurrentProfile(); }

  // The frame-rate check has no verdict to give: it only ends its own wait.
  void ScheduleFrameRateCheck();
  void CheckFrameRate();

 private:
  void CheckForceFullScreen();
  void SoundDeviceCheck();
  void SelectCurrentProfile();
  std::optional<std::string> FileNotice();

  bool sound_check_due_ = false;
};

}  // namespace game
