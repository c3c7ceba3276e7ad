// The list of players: choose one, add one, or delete one.
#pragma once

#include <optional>
#include <string>

#include "game/interface/dialogs/system_dialog.h"

namespace game {

class ProfileListDialog : public SystemDialog {
 public:
  explicit ProfileListDialog(Level& level) : SystemDialog(level, "profile") {}

  void Show();
  // Fills the list from the store, and selects the current profile.
  void Refresh();
  // The player has agreed to delete the selected profile.
  void DelProfile();

  void ButtonMouseDown(const std::string& button, const std::string& param) override;

 private:
  void NameDown(int slot);
  void OkDown();
  std::optional<std::string> Selected() const;

  int current_ = 1;  // the selected slot
};

}  // namespace game
