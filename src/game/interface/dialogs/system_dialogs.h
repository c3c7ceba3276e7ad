// The eight system dialogs: windows that open over any level through the window stack.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/kernel/module.h"

namespace game {

class AddProfileDialog;
class CustomModeDialog;
class GameModeDialog;
class MessageBox;
class OptionsDialog;
class PlayChoiceDialog;
class ProfileListDialog;
class ScreenModeDialog;

// Each dialog opens with its own `Show`: `level.system_dialogs.common.Show("quit")`.
class SystemDialogs : public Module {
  struct Dialogs;
  std::unique_ptr<Dialogs> dialogs_;

 public:
  explicit SystemDialogs(Level& level);
  ~SystemDialogs() override;

  // Those that the dialogs' layouts bind.
  void DefineOperations();

  // A press on any control of a dialog: the click, and then the dialog's answer.
  void ButtonMouseDown(const std::string& dialog_name, const std::string& button,
                       const std::string& param = {});
  // The back key: closes the dialog of the window "wnd_dialog_<name>". False for any other window.
  bool CloseWindow(std::string_view window);
  void ButtonClickSound();

  MessageBox& common;
  AddProfileDialog& addprofile;
  ProfileListDialog& profile;
  PlayChoiceDialog& playchoice;
  GameModeDialog& gamemode;
  CustomModeDialog& gamemode_custom;
  OptionsDialog& options;
  ScreenModeDialog& togglescreen;
};

}  // namespace game
