#include "game/rules/hud_clicks.h"

#include <utility>

#include "engine/log.h"
#include "engine/phone_bridge.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/click_messages.h"
#include "game/kernel/dialogs/message_box.h"
#include "game/kernel/dialogs/options_dialog.h"
#include "game/kernel/dialogs/screen_mode_dialog.h"
#include "game/kernel/dialogs/system_dialogs.h"
#include "game/kernel/game.h"
#include "game/kernel/kernel.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/startup_checks.h"
#include "game/kernel/table_text.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/hints.h"
#include "game/rules/ho_frame.h"
#include "game/rules/mini_game_frame.h"
#include "game/rules/rules.h"
#include "game/rules/tutorial.h"

namespace game {
namespace {

constexpr double SAVE_WARNING_DELAY = 0.4;

}  // namespace

void HudClicks::Subscribe() {
  SubscribeClicks();
  SubscribeNotices();
}

void HudClicks::SubscribeClicks() {
  On<Event_ButtonGuide_Click>([this] { GuideClicked(); });
  On<Event_ButtonInfo_Click>([this] { level.minigame.ButtonInfo_Click(); });
  On<Event_ButtonReset_Click>([this] { level.minigame.ButtonReset_Click(); });
  On<Event_ButtonMap_Click>([this] { level.common_impl.ButtonMap_Click(); });
  On<Event_HoHint_NoObjects>([this] { level.hints.HoHint_NoObjects(); });
  On<Event_DialogHo_Show>([this] { level.ho.DialogHo_Show(); });
  On<Event_DialogHo_Hide>([this] { level.ho.DialogHo_Hide(); });
  On<Event_ButtonLock_Click>([this] {
    level.interface.InventoryAutoHideSet(!level.interface.InventoryAutoHideGet());
    level.common_impl.ButtonLock_Click();
  });
  On<Event_ButtonMenu_Click>([this] {
    level.common_impl.ButtonMenu_Click();
    level.dialog.options.Show(OptionsDialog::Row::GAME);
  });
  On<Event_FrameSubroom_Click>([this] {
    level.subroom.CloseSubRoom();
    level.common_impl.FrameSubroom_Click();
    level.interface.CheaterUpdateSubroom("");
  });
  Listen<Event_ButtonHint_Click>(
      [this](const auto& click) { level.hints.ButtonHint_Click(click.hint_state); });
  Listen<Event_ButtonSkip_Click>(
      [this](const auto& click) { level.minigame.ButtonSkip_Click(click.skip_ready); });
  Listen<Event_Tutorial_Click>([this](const auto& click) { level.tutorial.Tutorial_Click(click.button_id); });
  Listen<Event_PanelNotification_Click>(
      [this](const auto& click) { level.common_impl.PanelNotification_Click(click.notification_type); });
}

void HudClicks::SubscribeNotices() {
  const engine::PlatformFacts& facts = level.engine.facts;
  if (facts.developer_build)
    Listen<engine::LevelKeyNotice>([this](const auto& notice) { LevelKey(notice.key); });
  if (facts.HasBackKey()) On<engine::BackKeyNotice>([this] { level.common_impl.AndroidBackPressed(); });
  On<engine::EnterKeyNotice>([this] { level.dialog.common.PressDefault(); });
  Listen<engine::ScreenModeNotice>([this](const auto& notice) { ScreenModeAnswered(notice); });
  On<engine::SaveFailedNotice>([this] { SaveFailed(); });
  On<engine::ClosingNotice>([this] {
    level.common.ApplicationClose();
    level.common_impl.Application_Closing();
  });
  On<engine::MainMenuNotice>([this] {
    level.engine.log.Write("Main menu notice.");
    level.common_impl.GotoMainMenu();
  });
  Listen<engine::ApplicationPausedNotice>([this](const auto& notice) {
    if (notice.paused) return;
    level.engine.log.Write("Application unpaused notice.");
    level.common_impl.Application_Unpaused();
  });
  Listen<engine::ErrorNotice>([this](const auto& notice) {
    level.engine.log.Write("Handle_Script_Error sError = " +
                           TableToString(Value::Table{{"what", notice.what}}));
  });
}

void HudClicks::GuideClicked() {
  if (!level.engine.facts.collectors_edition)
    return level.engine.phone.OpenLink(level.engine.phone.GuideLink());
  level.common_impl.ButtonGuide_Click();
  level.interface.StrategyGuideShow();
}

void HudClicks::LevelKey(int key) {
  const int number = key - engine::KEY_F1 + 1;
  if (const auto* jump = level.loader.FindCheatKey(number)) {
    level.common.LevelSwitch(jump->level, std::to_string(number));
  }
  level.common_impl.CheaterKeyPress(key);
}

void HudClicks::ScreenModeAnswered(const engine::ScreenModeNotice& notice) {
  level.common.LogTrace(Format("The application's width is {}.", level.engine.Width()));
  if (auto* main_menu = level.loader.FindRoom<MainMenuRoom>()) main_menu->ButtonSetPos();

  const bool refused = !notice.fullscreen_changed && !notice.widescreen_changed;
  if (refused && level.game.show_dialogs) {
    level.common.LogTrace("The screen mode cannot be changed.");
    using enum ScreenModeDialog::Topic;
    level.dialog.togglescreen.Show(level.dialog.options.ChangingWidescreen() ? WIDE : FULL);
  } else {
    level.common.LogTrace("Setting the options to the new screen mode.");
    level.dialog.options.CheckSet();
    if (level.game.show_dialogs) level.common.Checks().CheckFrameRate();
  }
}

// Once a level: on a full disk every room switch fails to save.
void HudClicks::SaveFailed() {
  if (!std::exchange(save_failed_, true)) TellOfFailedSave();
}

// Waits its turn, so as not to replace another message or cover a window that is about to close.
void HudClicks::TellOfFailedSave() {
  scene.Create(Kind::TIMER, "tmr_common_savefailed", CMN_TIMERS).StartTimer(SAVE_WARNING_DELAY, [this] {
    if (level.dialog.common.IsShown() || level.room.Switching()) return TellOfFailedSave();
    level.dialog.common.Show("savefailed");
  });
}

}  // namespace game
