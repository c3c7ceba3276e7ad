/*
 * Owns the eight dialogs and leads layout presses and the back key to the right one. A press is
 * matched by the dialog's name, the back key by its window's name, and both walk the same array.
 * The public references point into the owned struct, so they hold as long as this object does.
 */
#include "game/interface/dialogs/system_dialogs.h"

#include <array>

#include "engine/layouts.h"
#include "engine/log.h"
#include "game/interface/dialogs/add_profile_dialog.h"
#include "game/interface/dialogs/custom_mode_dialog.h"
#include "game/interface/dialogs/game_mode_dialog.h"
#include "game/interface/dialogs/message_box.h"
#include "game/interface/dialogs/options_dialog.h"
#include "game/interface/dialogs/play_choice_dialog.h"
#include "game/interface/dialogs/profile_list_dialog.h"
#include "game/interface/dialogs/screen_mode_dialog.h"
#include "game/services/audio.h"

namespace game {

// The dialogs are built in the order of declaration, each from `level`, which therefore comes
// first.
struct SystemDialogs::Dialogs {
  explicit Dialogs(Level& owner) : level(owner) {}

  Level& level;
  MessageBox common{level};
  AddProfileDialog addprofile{level};
  ProfileListDialog profile{level};
  PlayChoiceDialog playchoice{level};
  GameModeDialog gamemode{level};
  CustomModeDialog gamemode_custom{level};
  OptionsDialog options{level};
  ScreenModeDialog togglescreen{level};
  // A dialog left out of this array would get no presses, no back key and no call to define its
  // operations. The pointers lead to members of this very struct, so a copy of it would still
  // point at the old one.
  std::array<SystemDialog*, 8> all{&common,   &addprofile,      &profile, &playchoice,
                                   &gamemode, &gamemode_custom, &options, &togglescreen};
};

// The references are bound through `dialogs_`, so it has to be declared before them in the class.
SystemDialogs::SystemDialogs(Level& level)
    : Module(level),
      dialogs_(std::make_unique<Dialogs>(level)),
      common(dialogs_->common),
      addprofile(dialogs_->addprofile),
      profile(dialogs_->profile),
      playchoice(dialogs_->playchoice),
      gamemode(dialogs_->gamemode),
      gamemode_custom(dialogs_->gamemode_custom),
      options(dialogs_->options),
      togglescreen(dialogs_->togglescreen) {}

// Defined here, where Dialogs is a complete type, as the unique_ptr needs in order to delete it.
SystemDialogs::~SystemDialogs() = default;

void SystemDialogs::DefineOperations() {
  // The layout passes the dialog's name, the button and the parameter, in that order.
  level.engine.layouts.Define("common.dialog.ButtonMouseDown", [this](const engine::OperationCall& call) {
    ButtonMouseDown(call.Text(0), call.Text(1), call.Text(2));
  });
  for (SystemDialog* dialog : dialogs_->all) dialog->DefineOperations();
}

bool SystemDialogs::CloseWindow(std::string_view window) {
  for (SystemDialog* dialog : dialogs_->all) {
    if (dialog->Window() != window) continue;
    dialog->Close();
    return true;
  }
  return false;
}

void SystemDialogs::ButtonClickSound() { level.audio.PlaySfx("aud_click_menu"); }

void SystemDialogs::ButtonMouseDown(const std::string& dialog_name, const std::string& button,
                                    const std::string& param) {
  // The click sounds before the dialog answers, and also when no dialog bears the name.
  ButtonClickSound();
  for (SystemDialog* dialog : dialogs_->all) {
    if (dialog->Name() == dialog_name) dialog->ButtonMouseDown(button, param);
  }
}

}  // namespace game
