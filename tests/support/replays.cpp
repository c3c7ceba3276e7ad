/*
 * Walks the replay books with button presses and reads the open page back from the profile before
 * each replay, so it keeps no record of its own of the room shown. A wait that runs out ends in
 * GiveUp, which does not return.
 */
#include "support/replays.h"

#include "game/kernel/catalogue.h"
#include "game/kernel/game.h"
#include "game/levels/menu/replay_book.h"
#include "support/moves.h"

namespace play {
namespace {

using game::menu::ReplayBook;

void Enter(Player& player, const std::string& button, const std::string& room) {
  player.Click(button);
  if (!player.Await([&] { return player.Room() == room; }, 60))
    player.GiveUp(button + " did not lead to " + room);
  player.Settle();
}

void Press(Player& player, const std::string& key) {
  player.Click("obj_mysteryroom_button_" + key);
  player.WaitUntilFree();
}

ReplayBook OpenBook(Player& player) {
  return ReplayBook(player.Drive().Profile().Get("progress").Get("scr").Get("mysteryroom"));
}

}  // namespace

Names PlayEveryReplay(Player& player) {
  Enter(player, "menu_but_extra", "rm_extra");
  Enter(player, "btn_extra_secretroom", "rm_mysteryroom");
  Names won;
  for (const char* list : {"mg", "ho"}) {
    Press(player, list);
    const int length = OpenBook(player).Length();
    // The arrow press is the loop's step, so a page passed over by continue is turned too.
    for (int page = 0; page < length; ++page, Press(player, "arrow_right")) {
      const std::string room = OpenBook(player).Room();
      if (!player.Drive().GetGame().GetCatalogue().rooms.contains(room)) continue;  // still to come
      Enter(player, "obj_mysteryroom_button_play", room);
      // Solve gets the name after the first underscore: "mg_entrymg_scr" is passed as
      // "entrymg_scr".
      Solve(player, room.substr(room.find('_') + 1));
      if (!player.Await([&] { return player.Room() == "rm_mysteryroom"; }, 60))
        player.GiveUp(room + " did not lead back to the mystery room");
      player.Settle();
      won.push_back(room);
    }
  }
  return won;
}

}  // namespace play
