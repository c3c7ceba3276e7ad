/*
 * Takes the player through the checks of the first main menu, one dialog at a time, until a
 * profile is set. Run starts the chain; a check with nothing to say calls the next directly, and
 * one that opens a dialog stops there until the matching callback comes. `sound_check_due_` marks
 * that the screen mode step still has to lead on to the sound.
 */
#include "game/interface/startup_checks.h"

#include "engine/profile_store.h"
#include "game/interface/dialogs/message_box.h"
#include "game/interface/dialogs/screen_mode_dialog.h"
#include "game/interface/dialogs/system_dialogs.h"
#include "game/kernel/game.h"
#include "game/kernel/kernel.h"
#include "game/kernel/profile.h"

namespace game {
namespace {

constexpr char FPS_TIMER[] = "tmr_common_fps";
constexpr double FPS_CHECK_TIME = 1;

}  // namespace

void StartupChecks::Run() {
  scene[FPS_TIMER].AttachTo(CMN_TIMERS);
  level.game.show_dialogs = true;
  sound_check_due_ = true;
  CheckForceFullScreen();
}

void StartupChecks::CheckForceFullScreen() {
  level.kernel.LogTrace(LogType::MESSAGE, "Checking for a forced full screen.");
  if (level.engine.facts.fullscreen_forced) {
    level.system_dialogs.togglescreen.Show(ScreenModeDialog::Topic::FULL);
  } else {
    SoundDeviceCheck();
  }
}

void StartupChecks::ScreenModeDialogClosed() {
  // Without the flag, closing this dialog later in the game would start the sound check again.
  if (sound_check_due_) SoundDeviceCheck();
}

void StartupChecks::SoundDeviceCheck() {
  const bool has_sound = level.engine.facts.sound_device;
  level.kernel.LogTrace(LogType::MESSAGE, Format("Checking the sound device: missing = {}.", !has_sound));
  sound_check_due_ = false;
  if (has_sound) return SelectCurrentProfile();
  // Stays off until NoAudioAcknowledged turns it on again and goes on to the profile.
  level.game.show_dialogs = false;
  level.system_dialogs.common.Show("noaudio");
  level.profile.ProfileInit();
}

void StartupChecks::NoAudioAcknowledged() {
  level.game.show_dialogs = true;
  SelectCurrentProfile();
}

// What the start did with settings or a list of players that it could not take as they were has already
// been done; the player hears of each once, and then the profile is chosen.
void StartupChecks::SelectCurrentProfile() {
  // One notice is shown per call, and FileNoticeRead calls again. With both a settings and a list
  // notice waiting, the player reads the settings one, then the list one, and only the third call
  // sets the profile.
  if (const std::optional<std::string> notice = FileNotice())
    return level.system_dialogs.common.Show(*notice);
  level.profile.ProfileSet(level.engine.profiles.Current());
}

std::optional<std::string> StartupChecks::FileNotice() {
  // The order matters: returning here leaves the later notices untaken for the next call.
  if (level.engine.TakeSettingsKeptAside()) return "settingskept";
  if (level.engine.TakeSettingsLeftAlone()) return "settingsheld";
  switch (level.engine.profiles.TakeListNotice()) {
    case engine::ListNotice::REBUILT: return "listrebuilt";
    case engine::ListNotice::LEFT_ALONE: return "listheld";
    case engine::ListNotice::NONE: break;
  }
  return std::nullopt;
}

void StartupChecks::ScheduleFrameRateCheck() {
  // Uses the timer that Run attached to the common timers.
  scene[FPS_TIMER].StartTimer(FPS_CHECK_TIME, [this] { CheckFrameRate(); });
}

void StartupChecks::CheckFrameRate() { scene[FPS_TIMER].Delete(); }

}  // namespace game
