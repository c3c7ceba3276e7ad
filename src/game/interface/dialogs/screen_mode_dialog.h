// Tells the player that a change of screen mode was refused, or that full screen was forced.
#pragma once

#include "game/interface/dialogs/system_dialog.h"

namespace game {

class ScreenModeDialog : public SystemDialog {
 public:
  enum class Topic { FULL, WIDE };

  explicit ScreenModeDialog(Level& level) : SystemDialog(level, "togglescreen") {}

  void Show(Topic topic);
  void ButtonMouseDown(const std::string& /*button*/, const std::string& /*param*/) override { Close(); }
  void Close() override;
};

}  // namespace game
