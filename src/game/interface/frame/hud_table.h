// The widgets that a level puts on its screen, in the order of adding, with their depths.
#pragma once

#include <optional>
#include <vector>

#include "game/interface/frame/widget_id.h"

namespace game {

struct HudRow {
  WidgetId id;
  std::optional<double> z;  // absent: see Interface::WidgetAdd
  bool collectors_only = false;
};

// The order counts: widgets without a depth take their place in it, and some hang on the inventory bar.
struct HudTable {
  std::vector<HudRow> rows;

  // A level that differs from another in a few rows says so with these.
  HudTable& SetDepth(WidgetId id, std::optional<double> z);
  HudTable& InEveryEdition(std::initializer_list<WidgetId> ids);
};

}  // namespace game
