/*
 * Ties each widget id to a default depth and to a function that makes the widget. Row writes one
 * such entry for a widget class, and FindWidgetRow searches the table built from them. The widget
 * classes are named only here, so the users of the table need neither their headers nor their
 * constructors. Finding a row makes nothing: a widget comes into being when the caller calls the
 * row's make, and the caller then owns it.
 */
#include "game/shared/interface/widget_table.h"

#include <algorithm>
#include <vector>

#include "game/shared/interface/widget.h"

// Overlays.
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/int_dialog.h"
#include "game/shared/interface/int_frame_subroom.h"
#include "game/shared/interface/int_lock.h"
#include "game/shared/interface/int_panel_notification.h"
#include "game/shared/interface/int_pause.h"
#include "game/shared/interface/int_popup.h"
#include "game/shared/interface/int_tutorial.h"
#include "game/shared/interface/int_window.h"

// The play HUD.
#include "game/interface/int_button_cd.h"
#include "game/interface/int_button_hint.h"
#include "game/interface/int_button_info.h"
#include "game/interface/int_button_lock.h"
#include "game/interface/int_button_mini_ho.h"
#include "game/interface/int_button_skip.h"
#include "game/interface/int_button_task.h"
#include "game/interface/int_deploy_inv.h"
#include "game/interface/int_effects.h"
#include "game/interface/int_inventory.h"
#include "game/interface/int_pet.h"
#include "game/interface/int_puzzlehelp.h"
#include "game/interface/int_taskheader.h"
#include "game/interface/int_taskpanel.h"
#include "game/interface/plain_button.h"

// Story panels and banners.
#include "game/interface/banner.h"
#include "game/interface/int_dialog_character.h"
#include "game/interface/int_dialog_hint.h"
#include "game/interface/int_dialog_ho.h"
#include "game/interface/int_dialog_task.h"
#include "game/interface/int_dialog_video.h"
#include "game/interface/int_diary.h"
#include "game/interface/int_map.h"
#include "game/interface/int_strategy_guide.h"

namespace game {
namespace {

// T has to derive from Widget and be constructible from a Level&; a class that is not fails to
// compile at its row.
template <typename T>
WidgetRow Row(WidgetId id, double depth) {
  // The lambda captures nothing, which is what lets it turn into the plain function pointer that
  // WidgetRow holds. Its return type is spelled out because make_unique gives a unique_ptr<T>, and
  // a function that returns that would not fit the pointer's type.
  return {id, depth, [](Level& level) -> std::unique_ptr<Widget> { return std::make_unique<T>(level); }};
}

}  // namespace

const WidgetRow* FindWidgetRow(WidgetId id) {
  // Built at the first call and never changed after it, so the pointers handed out stay valid for
  // the rest of the run. The order of the rows has no bearing on depth; the groups are for the
  // reader. A depth here is a default: DIALOG_CHARACTER has 26, while the HUD of the story
  // chapters gives it 8.
  static const std::vector<WidgetRow> table = {
      // Overlays.
      Row<PanelNotification>(WidgetId::PANEL_NOTIFICATION, 0),
      Row<FrameSubroom>(WidgetId::FRAME_SUBROOM, 8),
      Row<Popup>(WidgetId::POPUP, 16),
      Row<TextDialog>(WidgetId::DIALOG, 18),
      Row<TutorialBox>(WidgetId::TUTORIAL, 23),
      Row<WindowStack>(WidgetId::WINDOW, 664),
      Row<InputLock>(WidgetId::LOCK, 1490),
      Row<BlackBarText>(WidgetId::BLACK_BAR_TEXT, 1500),
      Row<PauseOverlay>(WidgetId::PAUSE, 10'000'000),

      // The play HUD.
      Row<ButtonGuide>(WidgetId::BTN_GUIDE, 13),
      Row<ButtonHint>(WidgetId::BTN_HINT, 12),
      Row<ButtonInfo>(WidgetId::BTN_INFO, 12),
      Row<ButtonLock>(WidgetId::BTN_LOCK, 0),
      Row<ButtonMap>(WidgetId::BTN_MAP, 14),
      Row<ButtonMenu>(WidgetId::BTN_MENU, 12),
      Row<ButtonReset>(WidgetId::BTN_RESET, 12),
      Row<ButtonSkip>(WidgetId::BTN_SKIP, 13),
      Row<ButtonTask>(WidgetId::BUTTON_TASK, 1),
      Row<DifficultyToggle>(WidgetId::CHANGE_DIFFICULT, 0),
      Row<DeployInv>(WidgetId::DEPLOY_INV, 10),
      Row<HintSparkles>(WidgetId::EFFECTS, 11),
      Row<Inventory>(WidgetId::INVENTORY, 12),
      Row<MiniHo>(WidgetId::MINI_HO, 14),
      Row<Pet>(WidgetId::PET, 11),
      Row<PuzzleHelp>(WidgetId::PUZZLE_HELP, 13),
      Row<TaskHeader>(WidgetId::TASK_HEADER, 9),
      Row<TaskPanel>(WidgetId::TASK_PANEL, 10),

      // Story panels and banners.
      Row<DialogCharacter>(WidgetId::DIALOG_CHARACTER, 26),
      Row<DialogHint>(WidgetId::DIALOG_HINT, 0),
      Row<DialogHo>(WidgetId::DIALOG_HO, 16),
      Row<DialogTask>(WidgetId::DIALOG_TASK, 20),
      Row<DialogVideo>(WidgetId::DIALOG_VIDEO, 26),
      Row<Diary>(WidgetId::DIARY, 28),
      Row<Map>(WidgetId::MAP, 26),
      Row<StrategyGuide>(WidgetId::STRATEGY_GUIDE, 20),
      Row<AchievementBanner>(WidgetId::ACHIEVEMENTS, 25),
      Row<CollectibleBanner>(WidgetId::COLLECTIBLES, 25),
      Row<CoinBanner>(WidgetId::COLLECTIBLES2, 25),
      Row<MorphBanner>(WidgetId::MORPH, 25),
  };
  // The search is linear and stops at the first match, so a second row with the same id would
  // never be reached.
  const auto row = std::ranges::find(table, id, &WidgetRow::id);
  return row == table.end() ? nullptr : &*row;
}

}  // namespace game
