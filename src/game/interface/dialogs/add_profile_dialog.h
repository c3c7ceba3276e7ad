// Takes a new profile's name from the on-screen keyboard or the real one, and creates the profile.
#pragma once

#include <string>
#include <string_view>

#include "game/interface/dialogs/system_dialog.h"

namespace game {

// Without its leading and trailing blanks.
std::string ProfileNameTrim(std::string_view name);

class AddProfileDialog : public SystemDialog {
 public:
  // NEW is for a player who has no profile, and cannot be cancelled.
  enum class Row { NEW, ADD };

  explicit AddProfileDialog(Level& level) : SystemDialog(level, "addprofile") {}

  void Show(Row row);
  void DefineOperations() override;
  void ButtonMouseDown(const std::string& button, const std::string& param) override;
  void Close() override;

 private:
  void Open(Row row);
  void ButtonTap(const std::string& key, std::string word);
  void BackspaceTap(const std::string& key);
  std::string BeginTap(const std::string& key);
  void Typed();
  void Down();
  std::string DefaultName() const;
  Object Field() const { return scene["ted_dialog_addprofile"]; }

  bool holds_default_name_ = false;  // the first key replaces it
};

}  // namespace game
