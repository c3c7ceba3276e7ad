// The settings window. It pauses the level and the sound while it is open, and saves when it closes.
#pragma once

#include <map>
#include <string>

#include "game/interface/dialogs/slider.h"
#include "game/interface/dialogs/system_dialog.h"
#include "game/services/audio_channel.h"

namespace game {

class OptionsDialog : public SystemDialog {
 public:
  // In a game the dialog also leads to the main menu.
  enum class Row { MENU, GAME };

  explicit OptionsDialog(Level& level) : SystemDialog(level, "options") {}

  void Show(Row row);
  void ButtonMouseDown(const std::string& button, const std::string& param) override;
  void Close() override;

  void ReturnFromGameMode() const;
  // Sets the switches' lights from the engine's settings.
  void CheckSet() const;
  // The engine answers a change of screen mode from inside the call that asks for it.
  bool ChangingWidescreen() const { return changing_widescreen_; }

  // The links of the main menu's phone sub-menu.
  void TermsDown();
  void SupportDown();
  void PolicyDown();

 private:
  struct VolumeSlider {
    std::string name;
    engine::SoundChannel setting;
    Channel test_channel;
  };

  void Open(Row row);
  void ShowGameMode() const;
  void OpenSlider(const std::string& name, double share, Slider::Listener listener);
  void OpenVolumeSlider(const VolumeSlider& slider);
  void ShowPercent(const std::string& slider, double share) const;
  void ScrollPlaySound(const VolumeSlider& slider);
  void ScrollStopSound(const VolumeSlider& slider);
  void CheckDown(const std::string& name);
  void PauseGame(bool paused);
  void GotoCredits();
  void GotoMainMenu();

  std::map<std::string, Slider> sliders_;
  std::string paused_video_;
  bool test_sound_plays_ = false;
  bool changing_widescreen_ = false;
};

}  // namespace game
