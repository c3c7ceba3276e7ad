/*
 * Maps a widget id to a factory for its class and, for some ids, to a depth. The table is built at
 * the first lookup and holds no widgets: one is made only when a caller runs a row's `make` with a
 * level. Rows are found by id, so their order here groups them for the reader and says nothing of
 * depth. A new widget needs an id in WidgetId, the include of its class and a row here; without
 * the row, the lookup gives null.
 */
#include "game/interface/frame/widget_table.h"

#include <algorithm>
#include <vector>

#include "game/interface/frame/widget.h"

// Overlays.
#include "game/interface/frame/int_blackbartext.h"
#include "game/interface/frame/int_dialog.h"
#include "game/interface/frame/int_frame_subroom.h"
#include "game/interface/frame/int_loading.h"
#include "game/interface/frame/int_lock.h"
#include "game/interface/frame/int_panel_notification.h"
#include "game/interface/frame/int_pause.h"
#include "game/interface/frame/int_popup.h"
#include "game/interface/frame/int_tutorial.h"
#include "game/interface/frame/int_window.h"

// The play HUD.
#include "game/interface/int_button_cd.h"
#include "game/interface/int_button_hint.h"
#include "game/interface/int_button_info.h"
#include "game/interface/int_button_lock.h"
#include "game/interface/int_button_mini_ho.h"
#include "game/interface/int_button_skip.h"
#include "game/interface/int_button_task.h"
#include "game/interface/int_complex_inv.h"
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

// T cannot be deduced and must be named. It has to derive from Widget and be constructible from a
// Level alone, which is why DifficultyToggle passes its layout name to the base itself. Leaving
// `depth` out differs from giving 0: the row of POPUP holds an empty optional, the row of PET
// holds the depth 0.
template <typename T>
WidgetRow Row(WidgetId id, std::optional<double> depth = {}) {
  // The lambda captures nothing, so it converts to the plain function pointer in WidgetRow; with a
  // capture it would not compile. Its return type is spelled out because a lambda returning
  // unique_ptr<T> would not match that pointer's type.
  return {id, depth, [](Level& level) -> std::unique_ptr<Widget> { return std::make_unique<T>(level); }};
}

}  // namespace

const WidgetRow* FindWidgetRow(WidgetId id) {
  // Static, because the function hands out pointers into it. The vector is const and never grows,
  // so a row's address stays good for as long as the table lives.
  static const std::vector<WidgetRow> table = {
      // Overlays.
      Row<PanelNotification>(WidgetId::PANEL_NOTIFICATION, 0),
      Row<FrameSubroom>(WidgetId::FRAME_SUBROOM),
      Row<Popup>(WidgetId::POPUP),
      Row<TextDialog>(WidgetId::DIALOG),
      Row<TutorialBox>(WidgetId::TUTORIAL),
      Row<WindowStack>(WidgetId::WINDOW, 664),
      Row<InputLock>(WidgetId::LOCK, 1490),
      Row<BlackBarText>(WidgetId::BLACK_BAR_TEXT),
      Row<LoadingScreen>(WidgetId::LOADING),
      Row<PauseOverlay>(WidgetId::PAUSE),

      // The play HUD.
      Row<ButtonGuide>(WidgetId::BTN_GUIDE),
      Row<ButtonHint>(WidgetId::BTN_HINT),
      Row<ButtonInfo>(WidgetId::BTN_INFO),
      Row<ButtonLock>(WidgetId::BTN_LOCK, 0),
      Row<ButtonMap>(WidgetId::BTN_MAP),
      Row<ButtonMenu>(WidgetId::BTN_MENU),
      Row<ButtonReset>(WidgetId::BTN_RESET),
      Row<ButtonSkip>(WidgetId::BTN_SKIP),
      Row<ButtonTask>(WidgetId::BUTTON_TASK, 0),
      Row<DifficultyToggle>(WidgetId::CHANGE_DIFFICULT, 0),
      Row<ComplexInv>(WidgetId::COMPLEX_INV),
      Row<DeployInv>(WidgetId::DEPLOY_INV, 0),
      Row<HintSparkles>(WidgetId::EFFECTS),
      Row<Inventory>(WidgetId::INVENTORY),
      Row<MiniHo>(WidgetId::MINI_HO, 0),
      Row<Pet>(WidgetId::PET, 0),
      Row<PuzzleHelp>(WidgetId::PUZZLE_HELP, 0),
      Row<TaskHeader>(WidgetId::TASK_HEADER),
      Row<TaskPanel>(WidgetId::TASK_PANEL),

      // Story panels and banners.
      Row<DialogCharacter>(WidgetId::DIALOG_CHARACTER),
      Row<DialogHint>(WidgetId::DIALOG_HINT, 0),
      Row<DialogHo>(WidgetId::DIALOG_HO),
      Row<DialogTask>(WidgetId::DIALOG_TASK, 0),
      Row<DialogVideo>(WidgetId::DIALOG_VIDEO),
      Row<Diary>(WidgetId::DIARY, 0),
      Row<Map>(WidgetId::MAP),
      Row<StrategyGuide>(WidgetId::STRATEGY_GUIDE),
      Row<AchievementBanner>(WidgetId::ACHIEVEMENTS, 0),
      Row<CollectibleBanner>(WidgetId::COLLECTIBLES, 0),
      Row<CoinBanner>(WidgetId::COLLECTIBLES2, 0),
      Row<MorphBanner>(WidgetId::MORPH, 0),
  };
  // The first match wins, so a second row with the same id would never be reached.
  const auto row = std::ranges::find(table, id, &WidgetRow::id);
  // The end iterator points at no row and must not be dereferenced, hence the test first. Callers
  // have to check for null before they use `make`.
  return row == table.end() ? nullptr : &*row;
}

}  // namespace game
