/*
 * Picks the message by topic, sizes the frame to it once the text is set, and reports the closing
 * to the startup checks.
 */
#include "game/interface/dialogs/screen_mode_dialog.h"

#include "game/interface/startup_checks.h"
#include "game/kernel/kernel.h"

namespace game {

void ScreenModeDialog::Show(Topic topic) {
  DialogWindowShow([this, topic] {
    scene["txt_dialog_togglescreen"].SetText(topic == Topic::WIDE ? "str_dialog_widescreen"
                                                                  : "str_dialog_fullscreen");
    FitFrameToText({.width = 400, .min_height = 184, .max_height = 500});
  });
}

void ScreenModeDialog::Close() {
  DialogWindowHide();
  // Every button ends in Close as well, so the startup checks hear of the closing whichever way it
  // comes.
  level.startup_checks.ScreenModeDialogClosed();
}

}  // namespace game
