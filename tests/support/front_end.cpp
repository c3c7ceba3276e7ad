/*
 * Presses its way from the application's start, or from the menu, into a level. Starting and
 * continuing both pass through ReachMainMenu, while the bonus chapter begins at a menu that must
 * come up without any skipping. Each way in ends in WaitForStory, and a wait that runs out ends in
 * GiveUp, which names what was awaited.
 */
#include "support/front_end.h"

#include "game/kernel/profile.h"
#include "support/player.h"

namespace play {
namespace {

constexpr double PATIENCE = 40;  // seconds; longer than the whole intro

void WaitFor(Player& player, const std::string& what, const std::function<bool()>& reached) {
  if (!player.Await(reached, PATIENCE)) player.GiveUp("waited in vain for " + what);
}

void TurnEveryAidOff(Player& player) {
  // Each switch gets one press, and its state is not looked at first.
  for (const auto& aid : game::CustomSettings::SWITCHES) {
    player.Click(engine::Format("dialog_gamemode_custom_{}_check", aid.name));
  }
  player.Click("dialog_gamemode_custom_button_center");
}

void WaitForStory(Player& player) {
  WaitFor(player, "the story", [&] { return player.Level() != "menu"; });
  player.Wait(1);
}

}  // namespace

void ReachMainMenu(Player& player) {
  // The condition acts as well as tests: whenever it is evaluated, it presses whichever skip can
  // be pressed, then looks at the room.
  WaitFor(player, "the main menu", [&] {
    for (const char* skip : {"obj_intro_logo", "obj_int_dialog_video_skip"}) {
      if (player.CanPress(skip)) player.Click(skip);
    }
    return player.Room() == "rm_menu";
  });
  player.Wait(1);
}

void StartNewGame(Player& player, const std::string& name, const std::string& mode) {
  ReachMainMenu(player);
  player.Drive().Type(name);
  player.Click("dialog_addprofile_button_center");
  player.Click("menu_but_play");
  player.Click("dialog_gamemode_" + mode + "_check");
  if (mode == "custom") TurnEveryAidOff(player);
  player.Click("dialog_gamemode_button_center");
  WaitForStory(player);
}

void ContinueGame(Player& player) { ContinueStory(player, "std"); }

void ContinueStory(Player& player, const std::string& progress) {
  ReachMainMenu(player);
  player.Click("menu_but_play");
  player.Click("btn_dialog_playchoice_" + progress + "_button_play");
  WaitForStory(player);
}

void StartBonusChapter(Player& player) {
  WaitFor(player, "the main menu", [&] { return player.Room() == "rm_menu"; });
  player.Settle();
  // Pressed only if it is up, so a menu without the dialog goes straight on.
  if (player.CanPress("dialog_common_button_center")) player.Click("dialog_common_button_center");
  player.Click("menu_but_play");
  player.Click("btn_dialog_playchoice_ext_button_play");
  WaitForStory(player);
}

}  // namespace play
