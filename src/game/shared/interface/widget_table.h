// Which class stands behind each widget id, and how deep it lies unless a level says otherwise.
#pragma once

#include <memory>

#include "game/shared/interface/widget_id.h"

namespace game {

class Level;
class Widget;

struct WidgetRow {
  WidgetId id;
  double depth;
  std::unique_ptr<Widget> (*make)(Level& level);
};

// Null for an id without a widget.
const WidgetRow* FindWidgetRow(WidgetId id);

}  // namespace game
