// Profiles, and a phone, for the tests of the front end.
#pragma once

#include <gmock/gmock.h>

#include "engine/phone_bridge.h"
#include "engine/pictures.h"
#include "engine/scene.h"
#include "support/front_end.h"
#include "support/player.h"
#include "support/saved_game.h"

namespace play {

// What a phone answers, and what it has been asked to do: "OpenLink(https://...)".
struct Phone {
  bool online = false;
  bool rated = false;
  bool ready = true;
  engine::ExpansionState expansion = engine::ExpansionState::NONE;
  Names requests;
};

class FakeBridge : public engine::PhoneBridge {
 public:
  FakeBridge(engine::Log& log, Phone& phone) : PhoneBridge(log), phone_(phone) {}

  bool Online() const override { return phone_.online; }
  bool Rated() const override { return phone_.rated; }
  bool ReadyToStart() const override { return phone_.ready; }
  engine::ExpansionState Expansion() const override { return phone_.expansion; }

 private:
  bool Request(std::string_view name, std::string_view argument) override {
    phone_.requests.push_back(std::string(name) + "(" + std::string(argument) + ")");
    return true;
  }

  Phone& phone_;
};

inline drive::DriverOptions InTheGrove() { return SavedAfter(CHAPTER_1, {}, "rm_grove"); }

inline drive::DriverOptions OnDevice(engine::Device device, Phone& phone) {
  drive::DriverOptions options = InTheGrove();
  options.facts.device = device;
  options.make_phone_bridge = [&phone](engine::Log& log) { return std::make_unique<FakeBridge>(log, phone); };
  return options;
}

// The main menu has told of both already.
inline drive::DriverOptions WithBothStoriesWon() {
  drive::DriverOptions options = InTheGrove();
  Value& table = *options.profile;
  for (const char* story : {"std", "ext"}) {
    table["progress"][story]["common"]["gamewin"] = true;
    table["progress"][story]["common"]["gamestart"] = false;
  }
  table["bonusunlock"] = table["secretunlock"] = true;
  return options;
}

inline constexpr char MESSAGE_OK[] = "dialog_common_button_center";
inline constexpr char MESSAGE_LEFT[] = "dialog_common_button_left";

inline engine::Object ObjectOf(Player& player, const std::string& name) {
  return player.Drive().GetEngine().scene[name];
}
inline std::string TextOf(Player& player, const std::string& name) {
  return ObjectOf(player, name).ShownText();
}

// Puts a sprite's picture together, so that any part that it lacks is among the misses.
inline void Study(Player& player, const std::string& sprite) {
  player.Drive().GetEngine().pictures.Source(ObjectOf(player, sprite)->res);
}

// Answers a message box that has one button, and tells its type.
inline std::string TakeNotice(Player& player) {
  player.Click(MESSAGE_OK);
  const std::string text = ObjectOf(player, "txt_dialog_common")->lettering->text;
  return text.substr(text.rfind('_') + 1);
}

// Presses a button, and waits for the room behind it.
inline void Enter(Player& player, const std::string& button, const std::string& room) {
  player.Click(button);
  if (!player.Await([&] { return player.Room() == room; }))
    player.GiveUp(button + " did not lead to " + room);
  player.Wait(1);
}

inline void ReachExtras(Player& player) {
  ReachMainMenu(player);
  Enter(player, "menu_but_extra", "rm_extra");
}

// From the extras and back there.
inline void ChangeToNewProfile(Player& player) {
  player.Click("btn_extra_mainmenu");
  player.Click("menu_but_profile");
  player.Click("dialog_profile_button_center");
  player.Wait(1);
  player.Drive().Type("Ada");
  player.Click("dialog_addprofile_button_left");
  player.Wait(1);
  player.Click("dialog_profile_button_left");
  Enter(player, "menu_but_extra", "rm_extra");
}

}  // namespace play
