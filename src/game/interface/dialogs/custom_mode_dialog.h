// The custom game mode's switches and recharge times. Each change goes into the profile table at once.
#pragma once

#include <map>
#include <string>

#include "game/interface/dialogs/slider.h"
#include "game/interface/dialogs/system_dialog.h"
#include "game/kernel/profile.h"

namespace game {

class CustomModeDialog : public SystemDialog {
 public:
  explicit CustomModeDialog(Level& level) : SystemDialog(level, "gamemode_custom") {}

  void Show();
  void ButtonMouseDown(const std::string& button, const std::string& param) override;
  void Close() override;

 private:
  void OpenSlider(const std::string& name, double CustomSettings::*seconds);
  void CheckDown(const std::string& name);
  void ShowSettings() const;

  std::map<std::string, Slider> sliders_;
};

}  // namespace game
