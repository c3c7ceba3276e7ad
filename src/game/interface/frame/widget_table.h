// Which class stands behind each widget id, and the depths of those that have one of their own.
#pragma once

#include <memory>
#include <optional>

#include "game/interface/frame/widget_id.h"

namespace game {

class Level;
class Widget;

struct WidgetRow {
  WidgetId id;
  std::optional<double> depth;
  std::unique_ptr<Widget> (*make)(Level& level);
};

// Null for an id without a widget.
const WidgetRow* FindWidgetRow(WidgetId id);

}  // namespace game
