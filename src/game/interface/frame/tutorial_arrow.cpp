/*
 * Tells whether at least one arrow hangs on an object with "inv_" in its name; an empty list gives
 * false.
 */
#include "game/interface/frame/tutorial_arrow.h"

#include <algorithm>

#include "game/kernel/object_names.h"

namespace game {

bool PointIntoInventory(const TutorialArrows& arrows) {
  return std::ranges::any_of(arrows,
                             [](const TutorialArrow& arrow) { return Contains(arrow.target, "inv_"); });
}

}  // namespace game
