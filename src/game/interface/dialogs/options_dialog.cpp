/*
 * Shows the settings and applies each change at once, while the game beneath stands still. Opening
 * fills in the controls and pauses the level, its sounds and a playing dialogue video; closing
 * saves the profile and the settings and resumes them. Every button that leaves the dialog must
 * therefore end in Close, or the game would stay paused. All sliders share one wrapper that keeps
 * the percent label in step, and the volume sliders add a test sound during a drag.
 */
#include "game/interface/dialogs/options_dialog.h"
#include "game/services/game_mode_rules.h"

#include <utility>

#include "engine/pointer.h"
#include "engine/settings.h"
#include "game/interface/dialogs/game_mode_dialog.h"
#include "game/interface/dialogs/system_dialogs.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_dialog_video.h"
#include "game/interface/menu_operations.h"
#include "game/interface/startup_checks.h"
#include "game/kernel/kernel.h"
#include "game/kernel/profile.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"
#include "game/services/handheld.h"

namespace game {
namespace {

constexpr int EVENT_OPTIONS_OPENED = 3;
constexpr double MIN_GAMMA = engine::Settings::MIN_GAMMA;
constexpr double ROUNDING_SLACK = 1e-6;  // 0.29 is "29%", although 0.29 * 100 falls just short of 29

// Their timers run outside the level layer, so the level's pause does not stop them.
constexpr std::array TIMED_WIDGETS{"int_button_hint",          "int_button_skip",         "int_achievements",
                                   "int_button_collectibles2", "int_button_collectibles", "int_button_morph"};

std::string TestSound(const std::string& slider) { return "common/ad_temp_" + slider; }

}  // namespace

void OptionsDialog::Show(Row row) {
  DialogWindowShow([this, row] { Open(row); });
}

void OptionsDialog::Open(Row row) {
  Part("txt", "info").SetRawText(level.profile.Version());
  ShowGameMode();
  ButtonsSet(row == Row::MENU ? Buttons::CENTER : Buttons::LEFT_AND_RIGHT);
  OpenVolumeSlider({"sfx", engine::SoundChannel::SFX, Channel::SFX});
  OpenVolumeSlider({"env", engine::SoundChannel::ENV, Channel::ENV});
  OpenVolumeSlider({"mus", engine::SoundChannel::SOUNDTRACK, Channel::MUS});
  OpenVolumeSlider({"voc", engine::SoundChannel::VOICE, Channel::VOC});
  // The share is the gamma less its minimum, so the slider covers a range of exactly 1 above
  // MIN_GAMMA.
  OpenSlider("gamma", level.engine.GetSettings().gamma - MIN_GAMMA,
             {.changed = [this](double share) { level.engine.SetGamma(MIN_GAMMA + share); }});
  CheckSet();
  level.handheld.Report(EVENT_OPTIONS_OPENED);
  PauseGame(true);

  const auto* videos = level.interface.Find<DialogVideo>();
  const std::optional<std::string> video = videos ? videos->GetDialogVideoActive() : std::nullopt;
  // Credits are barred while a dialogue video is active, even if it is not playing at the moment.
  Control("button_credits").SetEnabled(!video);
  // Only a video that was playing is noted, so that closing the options does not start one that
  // already stood still.
  if (video && scene[*video]->playing) {
    paused_video_ = *video;
    scene[paused_video_].SetPlaying(false);
  }
}

// Called by the mode dialog once it has stored the new mode; the options were not reopened, so the
// label has to be redrawn here.
void OptionsDialog::ReturnFromGameMode() const {
  ShowGameMode();
  level.handheld.Report(EVENT_OPTIONS_OPENED);
}

void OptionsDialog::ShowGameMode() const {
  Part("txt", "button_gamemode_mode").SetText(Format("str_dialog_{}", ToString(level.profile.GetGameMode())));
}

void OptionsDialog::OpenSlider(const std::string& name, double share, Slider::Listener listener) {
  // `apply` copies the caller's function before the assignment replaces it; the wrapper thus calls
  // the original and not itself.
  listener.changed = [this, name, apply = listener.changed](double changed) {
    ShowPercent(name, changed);
    apply(changed);
  };
  // A slider is made once and keeps its first listener; later openings only place it anew.
  sliders_.try_emplace(name, level, Control(name).Name(), listener).first->second.Place(share);
  ShowPercent(name, share);
}

void OptionsDialog::OpenVolumeSlider(const VolumeSlider& slider) {
  // The listeners outlive the temporary passed by Open, so each of them captures its own copy of
  // `slider`.
  OpenSlider(slider.name, level.engine.Volume(slider.setting),
             {.changed = [this, slider](double share) { level.engine.SetVolume(slider.setting, share); },
              .dragged = [this, slider] { ScrollPlaySound(slider); },
              .dropped = [this, slider] { ScrollStopSound(slider); }});
}

void OptionsDialog::ShowPercent(const std::string& slider, double share) const {
  // The share is cut and not rounded: 0.999 shows "99%", and "100%" is left for the very end of
  // the slider.
  Part("txt", slider + "_percent").SetRawText(Format("{}%", static_cast<int>(share * 100 + ROUNDING_SLACK)));
}

void OptionsDialog::ScrollPlaySound(const VolumeSlider& slider) {
  // The flag lets only the first call of a drag start the sound; the calls that follow return at
  // once.
  if (std::exchange(test_sound_plays_, true)) return;
  // Opening the dialog paused all sound, so the pause is lifted for as long as the test sound is
  // to be heard.
  level.engine.sound.SetPaused(false);
  level.audio.PlayAudio(slider.test_channel, TestSound(slider.name), true);
}

void OptionsDialog::ScrollStopSound(const VolumeSlider& slider) {
  test_sound_plays_ = false;
  // The level is still paused under the dialog, so its sounds must fall silent again when the drag
  // ends.
  level.engine.sound.SetPaused(true);
  level.audio.StopAudio(slider.test_channel, TestSound(slider.name));
}

void OptionsDialog::ButtonMouseDown(const std::string& button, const std::string& param) {
  if (button == "check") {
    CheckDown(param);
  } else if (button == "gamemode") {
    level.system_dialogs.gamemode.Show(GameModeDialog::Row::OPTIONS);
  } else if (button == "credits") {
    GotoCredits();
  } else if (button == "left") {
    GotoMainMenu();
  } else {
    Close();
  }
}

void OptionsDialog::CheckDown(const std::string& name) {
  // A copy and not a reference, so each switch is flipped from its value before any setter ran.
  const engine::Settings was = level.engine.GetSettings();
  // Raised only while this press is handled, so that code run from within SetWidescreen can tell
  // that the change came from here.
  changing_widescreen_ = name == "widescreen";
  if (name == "fullscreen") level.engine.SetFullscreen(!was.fullscreen);
  if (name == "widescreen") level.engine.SetWidescreen(!was.widescreen);
  if (name == "cursor") level.engine.SetSystemCursor(!was.system_cursor);
  if (name == "perfmode") {
    level.engine.SetReducedPerformance(!level.engine.ReducedPerformance());
    level.startup_checks.CheckFrameRate();
  }
  changing_widescreen_ = false;
  CheckSet();
}

void OptionsDialog::CheckSet() const {
  const auto light = [this](const std::string& name, bool lit) {
    Part("spr", name + "_check_light").SetAlpha(lit ? 1 : 0);
  };
  const engine::Settings& settings = level.engine.GetSettings();
  light("fullscreen", settings.fullscreen);
  light("widescreen", settings.widescreen);
  // Two lights show the opposite of the stored value: this one is lit when the system cursor is
  // off, and "perfmode" when performance is not reduced.
  light("cursor", !settings.system_cursor);
  light("perfmode", !level.engine.ReducedPerformance());
}

void OptionsDialog::Close() {
  level.engine.pointer.EndDrag();  // the back key may come in the middle of a drag
  level.profile.Save();
  level.engine.SaveSettings();
  level.game_mode_rules.UpdatePerformanceMode();
  DialogWindowHide();
  PauseGame(false);
  // The name is taken out as it is used, so a later close does not start the same video again.
  scene[std::exchange(paused_video_, {})].SetPlaying(true);
}

// Each step takes its value from `paused`, so a call with false undoes the one with true. Open and
// Close make the two calls; a step added here must be reversible in the same way.
void OptionsDialog::PauseGame(bool paused) {
  for (const char* widget : TIMED_WIDGETS) scene[widget].SetActive(!paused);
  // A lock may wait for something in the paused level, and must not cover the button that resumes it.
  level.interface.SetWidgetInput(WidgetId::LOCK, !paused);
  level.handheld.Scale(!paused);
  level.engine.PauseLevel(paused);
  level.engine.sound.SetPaused(paused);
}

void OptionsDialog::GotoCredits() {
  level.zoom_zones.CloseSubRoomAll();
  level.menu_operations.MenuCredits();
  // Acts as a press of the dialog's own "right" button, which ButtonMouseDown answers with Close,
  // so the settings are saved and the pause is lifted.
  level.system_dialogs.ButtonMouseDown(Name(), "right");
}

void OptionsDialog::GotoMainMenu() {
  // First, so that the settings are saved with the player's own volumes and not a dialogue's lowered ones.
  level.engine.bus.Send(LeavingForMenuNotice{});
  // Saves and lifts the pause before the level is switched, so the menu is not entered with level
  // and sound still paused.
  Close();
  level.cursor.Show(CURSOR_DEFAULT);
  level.kernel.LevelSwitch(MENU_LEVEL, FROM_GAME);
}

// This and the two methods below only open a page: the options stay open and the game stays paused
// behind it.
void OptionsDialog::TermsDown() {
  level.system_dialogs.ButtonClickSound();
  level.handheld.Show(PhonePage::TERMS);
}

void OptionsDialog::SupportDown() {
  level.system_dialogs.ButtonClickSound();
  level.handheld.Show(PhonePage::SUPPORT);
}

void OptionsDialog::PolicyDown() {
  level.system_dialogs.ButtonClickSound();
  level.handheld.Show(PhonePage::PRIVACY);
}

}  // namespace game
