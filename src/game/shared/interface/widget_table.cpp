#include "game/shared/interface/widget_table.h"

#include <algorithm>
#include <vector>

#include "game/shared/interface/widget.h"

// Overlays.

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

      // The play HUD.

      // Story panels and banners.
  };
  const auto row = std::ranges::find(table, id, &WidgetRow::id);
  return row == table.end() ? nullptr : &*row;
}

}  // namespace game
