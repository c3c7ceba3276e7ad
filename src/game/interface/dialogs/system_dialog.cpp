/*
 * Gives each dialog its window calls and builds the scene names of its objects from the dialog's
 * own name. Showing and hiding go through the interface's window stack, which runs the opening
 * callback.
 */
#include "game/interface/dialogs/system_dialog.h"

#include <algorithm>

#include "game/interface/frame/interface.h"

namespace game {
namespace {

constexpr double TEXT_BORDER = 70;

}  // namespace

void SystemDialog::DialogWindowShow(Callback open) { level.interface.WindowShow(Window(), std::move(open)); }

void SystemDialog::DialogWindowHide() { level.interface.WindowHide(Window()); }

void SystemDialog::ButtonsSet(Buttons row) const {
  Control("button_left").SetEnabled(row == Buttons::LEFT_AND_RIGHT);
  Control("button_center").SetEnabled(row == Buttons::CENTER);
  Control("button_right").SetEnabled(row == Buttons::LEFT_AND_RIGHT);
}

void SystemDialog::FitFrameToText(const FrameLimits& limits) const {
  const double text_height = scene["txt_dialog_" + name_].DrawnSize().y;
  // With limits of 184 and 500, a text 100 high needs 170 and gets 184, while one 300 high gets
  // 370. The minimum must not exceed the maximum, as std::clamp requires.
  const double height = std::clamp(text_height + TEXT_BORDER, limits.min_height, limits.max_height);
  level.interface.FrameGridSet("dialog_" + name_, {limits.width, height});
}

Object SystemDialog::Part(std::string_view prefix, std::string_view part) const {
  return scene[Format("{}_dialog_{}_{}", prefix, name_, part)];
}

Object SystemDialog::Control(std::string_view part) const {
  return scene[Format("dialog_{}_{}", name_, part)];
}

}  // namespace game
