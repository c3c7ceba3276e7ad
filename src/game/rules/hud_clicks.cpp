/*
 * Binds the messages of the HUD and the engine to the modules that answer them. Subscribe sets up
 * all the bindings, and most handlers pass straight on to one module, with the message's fields
 * where the answer needs them. The methods further down hold the few answers that take a decision:
 * which guide to open, where a level key leads, what to do after a change of screen mode and when
 * to tell of a failed save.
 */
#include "game/rules/hud_clicks.h"

#include <utility>

#include "engine/log.h"
#include "game/interface/dialogs/message_box.h"
#include "game/interface/dialogs/options_dialog.h"
#include "game/interface/dialogs/screen_mode_dialog.h"
#include "game/interface/dialogs/system_dialogs.h"
#include "game/interface/frame/interface.h"
#include "game/interface/startup_checks.h"
#include "game/kernel/click_messages.h"
#include "game/kernel/game.h"
#include "game/kernel/kernel.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/table_text.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/achievements.h"
#include "game/rules/bonus_rooms.h"
#include "game/rules/close_ups.h"
#include "game/rules/dialogue.h"
#include "game/rules/hints.h"
#include "game/rules/ho_frame.h"
#include "game/rules/item_drops.h"
#include "game/rules/mini_game_frame.h"
#include "game/rules/remarks.h"
#include "game/rules/rules.h"
#include "game/rules/tutorial.h"
#include "game/services/handheld.h"
#include "game/services/locks.h"

namespace game {
namespace {

// Passed to the timer in TellOfFailedSave, so it is both the first wait and the pause between
// tries.
constexpr double SAVE_WARNING_DELAY = 0.4;

}  // namespace

void HudClicks::Subscribe() {
  SubscribeClicks();
  SubscribeNotices();
}

// On serves messages whose content does not matter to the answer, Listen those whose fields are
// read.
void HudClicks::SubscribeClicks() {
  On<EventButtonGuideClick>([this] { GuideClicked(); });
  On<EventButtonInfoClick>([this] { level.mini_game_frame.ButtonInfoClick(); });
  On<EventButtonResetClick>([this] { level.mini_game_frame.ButtonResetClick(); });
  On<EventButtonMapClick>([this] { level.rules.ButtonMapClick(); });
  On<EventDialogHoShow>([this] { level.ho_frame.DialogHoShow(); });
  On<EventDialogHoHide>([this] { level.ho_frame.DialogHoHide(); });
  On<EventButtonLockClick>([this] {
    // Flipped before the rules hear of the click, so ButtonLockClick runs with the new setting in
    // place.
    level.interface.InventoryAutoHideSet(!level.interface.InventoryAutoHideGet());
    level.rules.ButtonLockClick();
  });
  On<EventButtonMenuClick>([this] { level.system_dialogs.options.Show(OptionsDialog::Row::GAME); });
  On<EventFrameSubroomClick>([this] { level.zoom_zones.CloseSubRoom(); });
  Listen<EventBonusRoomClick>(
      [this](const auto& click) { level.bonus_rooms.Choose(click.room, click.zones_close_time); });
  Listen<CommandRemark>([this](const auto& command) { level.remarks.ShowBbt(command.key); });
  On<CommandWrongApply>([this] { level.remarks.WrongApply(); });
  On<CommandCloseDeployInv>([this] { level.close_ups.HideDeployInv(); });
  Listen<DeployInvClosedNotice>([this](const auto& notice) { level.close_ups.LeavePuzzle(notice.key); });
  // Three ways for a drop to fail, each with its own answer: nothing took the item, the input was
  // held at the time, or a drag kept through the wait came to nothing. Only the first needs to
  // know the item.
  Listen<StrayDropNotice>([this](const auto& drop) { level.item_drops.Refuse(drop.item); });
  Listen<BusyDropNotice>([this](const auto&) { level.item_drops.RefuseWhileBusy(); });
  Listen<LapsedDropNotice>([this](const auto&) { level.item_drops.RefuseLapsed(); });
  // The word that asked to wait goes once there is nothing more to wait for.
  Listen<LockNotice>([this](const LockNotice& lock) {
    if (!lock.on) level.item_drops.BusyOver();
  });
  // Both ways out of the teleport dialog forget its step, but only hiding it removes the hint
  // effect as well.
  On<EventDialogHintGo>([this] { level.hints.ClearDialogStep(); });
  On<EventDialogHintHide>([this] {
    level.hints.ClearDialogStep();
    level.hints.DeleteHintFx();
  });
  // Moves the hint of a running step on to its next object, so a later press of the hint button
  // points there.
  Listen<MiniHoNextNotice>([this](const auto& notice) { level.hints.PointAt(notice.task, notice.object); });
  On<LeavingForMenuNotice>([this] { level.rules.ApplicationClose(); });
  On<EventTalkSkipClick>([this] { level.dialogue.DialogCharacterSkipClick(); });
  Listen<EventButtonHintClick>([this](const auto& click) { level.hints.ButtonHintClick(click.hint_state); });
  Listen<EventButtonSkipClick>(
      [this](const auto& click) { level.mini_game_frame.ButtonSkipClick(click.skip_ready); });
  Listen<EventTutorialClick>([this](const auto& click) { level.tutorial.TutorialClick(click.button_id); });
  Listen<EventPanelNotificationClick>(
      [this](const auto& click) { level.rules.PanelNotificationClick(click.notification_type); });
}

void HudClicks::SubscribeNotices() {
  Listen<GameModeNotice>([this](const auto& notice) { level.achievements.CountHardMode(notice.realmode); });
  // The facts are read once, while subscribing: without a developer build or a back key, the
  // matching notice gets no handler at all.
  const engine::PlatformFacts& facts = level.engine.facts;
  if (facts.developer_build)
    Listen<engine::LevelKeyNotice>([this](const auto& notice) { LevelKey(notice.key); });
  if (facts.HasBackKey()) On<engine::BackKeyNotice>([this] { level.rules.AndroidBackPressed(); });
  On<engine::EnterKeyNotice>([this] { level.system_dialogs.common.PressDefault(); });
  Listen<engine::ScreenModeNotice>([this](const auto& notice) { ScreenModeAnswered(notice); });
  On<engine::SaveFailedNotice>([this] { SaveFailed(); });
  On<engine::ClosingNotice>([this] { level.rules.ApplicationClose(); });
  // Only logged; nothing in the game changes on this notice.
  On<engine::MainMenuNotice>([this] { level.engine.log.Write("Main menu notice."); });
  Listen<engine::ApplicationPausedNotice>([this](const auto& notice) {
    // The notice comes for both directions, and only the return from a pause is logged.
    if (!notice.paused) level.engine.log.Write("Application unpaused notice.");
  });
  Listen<engine::ErrorNotice>([this](const auto& notice) {
    level.engine.log.Write("Handle_Script_Error sError = " +
                           TableToString(Value::Table{{"what", notice.what}}));
  });
}

void HudClicks::GuideClicked() {
  // Outside the collector's edition the handheld opens the guide, and the rules and the strategy
  // guide are left out of it.
  if (!level.engine.facts.collectors_edition) return level.handheld.OpenGuide();
  level.rules.ButtonGuideClick();
  level.interface.StrategyGuideShow();
}

void HudClicks::LevelKey(int key) {
  // Turns the key code into a number counted from one: F1 gives 1 and F5 gives 5. A key for which
  // the level loader has no jump does nothing.
  const int number = key - engine::KEY_F1 + 1;
  if (const auto* jump = level.level_loader.FindCheatKey(number)) {
    level.kernel.LevelSwitch(jump->level, std::to_string(number));
  }
}

void HudClicks::ScreenModeAnswered(const engine::ScreenModeNotice& notice) {
  level.kernel.LogTrace(Format("The application's width is {}.", level.engine.Width()));
  // The buttons are placed anew whether or not the mode changed, provided that the main menu room
  // is found.
  if (auto* main_menu = level.level_loader.FindRoom<MainMenuRoom>()) main_menu->ButtonSetPos();

  // A notice in which neither setting changed means that the request was turned down.
  const bool refused = !notice.fullscreen_changed && !notice.widescreen_changed;
  // With dialogs switched off, a refusal takes the other branch too: the options are brought in
  // line with the actual mode, and no message or frame rate check follows.
  if (refused && level.game.show_dialogs) {
    level.kernel.LogTrace("The screen mode cannot be changed.");
    using enum ScreenModeDialog::Topic;
    // The message names the setting the player was trying to change, which the options dialog
    // still knows.
    level.system_dialogs.togglescreen.Show(level.system_dialogs.options.ChangingWidescreen() ? WIDE : FULL);
  } else {
    level.kernel.LogTrace("Setting the options to the new screen mode.");
    level.system_dialogs.options.CheckSet();
    if (level.game.show_dialogs) level.startup_checks.CheckFrameRate();
  }
}

// Once a level: on a full disk every room switch fails to save.
void HudClicks::SaveFailed() {
  // The exchange returns the old flag while setting it: the first failure finds false and is told,
  // and later ones find true and stay silent.
  if (!std::exchange(save_failed_, true)) TellOfFailedSave();
}

// Waits its turn, so as not to replace another message or cover a window that is about to close.
void HudClicks::TellOfFailedSave() {
  scene.Create(Kind::TIMER, "tmr_common_savefailed", CMN_TIMERS).StartTimer(SAVE_WARNING_DELAY, [this] {
    // Looks again each time the timer runs out and, if the way is not clear, starts the same wait
    // over. With a dialog open at 0.4 and 0.8 and closed by 1.2, the message appears on the third
    // look.
    if (level.system_dialogs.common.IsShown() || level.room_switcher.Switching()) return TellOfFailedSave();
    level.system_dialogs.common.Show("savefailed");
  });
}

}  // namespace game
