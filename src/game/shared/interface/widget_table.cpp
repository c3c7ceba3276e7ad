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

// Story panels and banners.

namespace game {
namespace {

template <typename T>
WidgetRow Row(WidgetId id, double depth) {
  return {id, depth, [](Level& level) -> std::unique_ptr<Widget> { return std::make_unique<T>(level); }};
}

}  // namespace

const WidgetRow* FindWidgetRow(WidgetId id) {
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

      // Story panels and banners.
  };
  const auto row = std::ranges::find(table, id, &WidgetRow::id);
  return row == table.end() ? nullptr : &*row;
}

}  // namespace game
