/*
 * Edits the custom mode's settings in the profile, which holds the only copy: each handler reads
 * them, changes one value, stores them and redraws from what was stored. There is thus nothing to
 * cancel, and any button but a check closes the dialog. The game rules take up the new values when
 * it closes.
 */
#include "game/interface/dialogs/custom_mode_dialog.h"
#include "game/services/game_mode_rules.h"

#include "game/kernel/kernel.h"

namespace game {
namespace {

constexpr double RECHARGE_SPAN = CustomSettings::MAX_RECHARGE - CustomSettings::MIN_RECHARGE;

}  // namespace

void CustomModeDialog::Show() {
  DialogWindowShow([this] {
    OpenSlider("hint", &CustomSettings::hint_value);
    OpenSlider("skip", &CustomSettings::skip_value);
    ShowSettings();
  });
}

void CustomModeDialog::OpenSlider(const std::string& name, double CustomSettings::*seconds) {
  const auto changed = [this, seconds](double share) {
    // Read afresh at each move, so that a switch flipped since the dialog opened is not
    // overwritten.
    CustomSettings settings = level.profile.Custom();
    settings.*seconds = CustomSettings::MIN_RECHARGE + share * RECHARGE_SPAN;
    level.profile.SetCustom(settings);
    ShowSettings();
  };
  // Made at the first opening and reused later; only its position is set again.
  Slider& slider =
      sliders_.try_emplace(name, level, Control(name).Name(), Slider::Listener{changed}).first->second;
  slider.Place((level.profile.Custom().*seconds - CustomSettings::MIN_RECHARGE) / RECHARGE_SPAN);
}

void CustomModeDialog::ButtonMouseDown(const std::string& button, const std::string& param) {
  if (button == "check") {
    CheckDown(param);
  } else {
    Close();
  }
}

void CustomModeDialog::CheckDown(const std::string& name) {
  CustomSettings settings = level.profile.Custom();
  for (const auto& each : CustomSettings::SWITCHES) {
    if (each.name == name) settings.*each.on = !(settings.*each.on);
  }
  level.profile.SetCustom(settings);
  ShowSettings();
}

void CustomModeDialog::ShowSettings() const {
  const CustomSettings settings = level.profile.Custom();
  for (const auto& each : CustomSettings::SWITCHES) {
    Part("spr", Format("{}_check_light", each.name)).SetVisible(settings.*each.on);
  }
  // Only the label is rounded: 42.6 shows as 43, while the profile keeps the fraction.
  Part("txt", "hint_seconds").SetParam(0, Format("{:.0f}", settings.hint_value));
  Part("txt", "skip_seconds").SetParam(0, Format("{:.0f}", settings.skip_value));
}

void CustomModeDialog::Close() {
  DialogWindowHide();
  level.game_mode_rules.ApplyProfileMode();
}

}  // namespace game
