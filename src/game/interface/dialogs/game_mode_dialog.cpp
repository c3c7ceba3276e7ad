/*
 * Keeps the ticked mode as a pending choice and writes it to the profile only on confirming.
 * Opening resets the choice from the profile, so one that was cancelled does not come back.
 */
#include "game/interface/dialogs/game_mode_dialog.h"
#include "game/services/game_mode_rules.h"

#include "game/interface/dialogs/custom_mode_dialog.h"
#include "game/interface/dialogs/options_dialog.h"
#include "game/interface/dialogs/system_dialogs.h"
#include "game/interface/menu_operations.h"
#include "game/kernel/kernel.h"
#include "game/kernel/profile.h"
#include "game/services/cursor.h"

namespace game {

void GameModeDialog::Show(Row row) {
  DialogWindowShow([this, row] {
    row_ = row;
    ButtonsSet(row == Row::NEWGAME ? Buttons::CENTER : Buttons::LEFT_AND_RIGHT);
    CheckDown(level.profile.GetGameMode());
  });
}

void GameModeDialog::ButtonMouseDown(const std::string& button, const std::string& param) {
  if (button == "check") {
    for (const GameMode mode : GAME_MODES) {
      if (ToString(mode) == param) CheckDown(mode);
    }
    // Tests the choice and not a change of it, so a tap on the custom mode when it is already
    // ticked opens its settings again.
    if (chosen_ == GameMode::CUSTOM) level.system_dialogs.gamemode_custom.Show();
  } else if (button == "right") {
    // Cancels: the window goes without Close, which would store the choice.
    DialogWindowHide();
  } else if (button == "center") {
    // The mode is stored and applied before the story starts, so that the story begins under it.
    Close();
    level.cursor.Show(CURSOR_NULL);
    level.menu_operations.StartCurrentStory();
  } else {
    Close();
  }
}

void GameModeDialog::CheckDown(GameMode mode) {
  chosen_ = mode;
  for (const GameMode each : GAME_MODES) {
    Part("spr", Format("{}_check_light", ToString(each))).SetAlpha(each == mode ? 1 : 0);
  }
}

void GameModeDialog::Close() {
  DialogWindowHide();
  level.profile.SetGameMode(chosen_);
  level.game_mode_rules.ApplyProfileMode();
  // Comes after the profile is set, because the options read their mode label from there.
  if (row_ == Row::OPTIONS) level.system_dialogs.options.ReturnFromGameMode();
}

}  // namespace game
