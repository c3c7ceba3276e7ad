// A tiny game for the kernel's tests: a main menu of bare buttons, and a chapter of two rooms.
//
//   rm_menu   obj_menu_play, obj_menu_options, obj_menu_profile, obj_menu_quit
//   rm_hall   obj_hall_yard leads to rm_yard; obj_hall_desk opens zz_desk; obj_hall_onward goes to level2
//   zz_desk   obj_desk_drawer opens zz_drawer; obj_desk_key does the step get_key
//   rm_yard   obj_yard_hall leads back
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "desktop/locations.h"
#include "game/kernel/catalogue.h"
#include "support/player.h"

namespace game {

class KernelTest : public testing::Test {
 protected:
  static constexpr Vec2 OUTSIDE_ZONES{20, 300};

  KernelTest();
  void TearDown() override;

  // Starts the game on the test's data folder. A game that is running is closed first.
  void Launch();
  void LaunchAfterCrash();  // the running game gets no chance to save
  // From the main menu of a first run: a profile of the default name, and a new game.
  void StartNewGame();
  void ContinueGame();

  // Clicks, and waits for what that sets going.
  void Click(const std::string& object);
  void ClickAt(Vec2 point);
  void PressBack();
  void Settle() { driver->Wait(1); }

  Level& Running();
  Object Get(const std::string& name) { return driver->GetEngine().scene[name]; }
  std::string State(std::string_view field) { return driver->State().Get(field).Text().value_or(""); }
  bool IsOpen(const std::string& dialog) { return Get("wnd_dialog_" + dialog).InTree(); }
  std::string Message();  // the type of the open message box, or ""

  std::string ProfileFile() const { return folder.Path() + "/profile_1.json"; }
  Value Stored() const;  // the first profile's table on disk
  void Store(const Value& table) const;
  static Value& StoryOf(Value& table) { return table["progress"]["std"]["common"]; }

  desktop::TemporaryDir folder;
  Catalogue catalogue;
  drive::DriverOptions options;
  Names journal;  // what the rooms and zones were told, in order: "rm_hall Open"
  Names log;
  std::optional<play::Player> player;
  drive::Driver* driver = nullptr;  // the player's
};

}  // namespace game
