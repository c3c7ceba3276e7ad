/*
 * Edits the table's rows in place by id: each call changes every matching row, ignores ids that
 * have none, and can be chained.
 */
#include "game/interface/frame/hud_table.h"

#include <algorithm>

namespace game {

HudTable& HudTable::SetDepth(WidgetId id, std::optional<double> z) {
  for (HudRow& row : rows) {
    if (row.id == id) row.z = z;
  }
  return *this;
}

HudTable& HudTable::InEveryEdition(std::initializer_list<WidgetId> ids) {
  for (HudRow& row : rows) {
    if (std::ranges::find(ids, row.id) != ids.end()) row.collectors_only = false;
  }
  return *this;
}

}  // namespace game
