/*
 * Brings up the menu level and answers the main menu's buttons, mostly by opening a dialog or a
 * room. MenuLoad must run first: it records how the menu was reached and whether a profile was
 * loaded, and RoomOpening uses both when the main menu first opens, to choose between the startup
 * checks and setting the profile directly.
 */
#include "game/interface/menu_operations.h"

#include <utility>

#include "engine/profile_store.h"
#include "game/interface/dialogs/game_mode_dialog.h"
#include "game/interface/dialogs/message_box.h"
#include "game/interface/dialogs/options_dialog.h"
#include "game/interface/dialogs/play_choice_dialog.h"
#include "game/interface/dialogs/profile_list_dialog.h"
#include "game/interface/dialogs/system_dialogs.h"
#include "game/interface/startup_checks.h"
#include "game/kernel/kernel.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/profile.h"
#include "game/kernel/room_switcher.h"
#include "game/services/cursor.h"
#include "game/services/handheld.h"

namespace game {
namespace {

constexpr char MAIN_MENU[] = "rm_menu";

}  // namespace

void MenuOperations::MenuLoad(const std::optional<std::string>& is_fromgame, const Names& modules) {
  profile_loaded_ = level.profile.LoadOrDefault();
  is_fromgame_ = is_fromgame.has_value();
  is_inmenunow_ = true;
  level.level_loader.InitLevelModules(MENU_LEVEL, modules);
  level.cursor.Show(CURSOR_DEFAULT);

  const std::string start_room = !is_fromgame                 ? "rm_intro"
                                 : is_fromgame == FROM_REPLAY ? "rm_mysteryroom"
                                                              : MAIN_MENU;
  // The intro and the replay's room may be absent from the level's modules; the main menu then
  // opens instead.
  level.room_switcher.GotoRoom(level.level_loader.FindRoom(start_room) ? start_room : MAIN_MENU);
}

void MenuOperations::RoomOpening(const std::string& room) {
  // The exchange comes last, so that other rooms, such as the intro, do not use up the one first
  // opening of the main menu.
  if (!is_inmenunow_ || room != MAIN_MENU || std::exchange(main_menu_opened_, true)) return;
  if (!is_fromgame_) {
    level.startup_checks.Run();
  } else if (!profile_loaded_) {
    // Coming from a game skips the startup checks, which would otherwise end by setting the
    // profile, so it is set here if the load found none.
    level.profile.ProfileSet(level.engine.profiles.Current());
  }
}

void MenuOperations::MenuPlay() {
  const Chapter story = level.profile.GetChapter(ProgressType::STD);
  // A story begun or won leaves the choice to the player; otherwise the standard story becomes
  // current before the mode is asked for.
  if (story.gamestart || story.gamewin) return level.system_dialogs.playchoice.Show();
  level.profile.SetCurrentProgress(ProgressType::STD);
  level.system_dialogs.gamemode.Show(GameModeDialog::Row::NEWGAME);
}

void MenuOperations::MenuOptions() { level.system_dialogs.options.Show(OptionsDialog::Row::MENU); }

void MenuOperations::MenuQuit() { level.system_dialogs.common.Show("quit"); }

void MenuOperations::MenuCredits() { level.engine.bus.Send(EventBonusRoomClick{"rm_credits"}); }

void MenuOperations::MenuExtra() { level.room_switcher.GotoRoom("rm_extra"); }

void MenuOperations::MenuProfile() { level.system_dialogs.profile.Show(); }

void MenuOperations::MenuSave50() { level.handheld.Show(PhonePage::PROMOTION); }

void MenuOperations::MenuSneakPeak() { level.room_switcher.GotoRoom("rm_sequel"); }

void MenuOperations::StartCurrentStory() {
  const ProgressType story = level.profile.CurrentProgress();
  // This is a copy: the start mark counts only once SetChapter has stored it, which is done before
  // the level switches.
  Chapter state = level.profile.GetChapter(story);
  state.gamestart = true;
  level.profile.SetChapter(story, state);
  level.kernel.LevelSwitch(state.chapter);
}

}  // namespace game
