// The menu level's load, and what the main menu's buttons do.
#pragma once

#include <optional>
#include <string>

#include "game/kernel/module.h"

namespace game {

class MenuOperations : public Module {
 public:
  using Module::Module;

  // `is_fromgame` is the start trigger's parameter.
  void MenuLoad(const std::optional<std::string>& is_fromgame, const Names& modules);
  bool IsInMenuNow() const { return is_inmenunow_; }
  bool MenuGetFirstPlay() const { return !is_fromgame_; }
  // The room switcher tells of each room just before its Open.
  void RoomOpening(const std::string& room);

  void MenuPlay();
  void MenuOptions();
  void MenuQuit();
  void MenuCredits();
  void MenuExtra();
  void MenuProfile();
  void MenuSave50();
  void MenuSneakPeak();

  // Leaves the menu for the chapter in which the profile's current story stands.
  void StartCurrentStory();

 private:
  bool is_inmenunow_ = false;
  bool is_fromgame_ = false;
  bool profile_loaded_ = false;
  bool main_menu_opened_ = false;
};

}  // namespace game
