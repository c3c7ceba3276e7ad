// One of the bobbing arrows of a tutorial page.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"

namespace game {

struct TutorialArrow {
  engine::Vec2 pos;
  double ang = 0;      // 0 points up
  std::string target;  // the object it hangs on; without one, `pos` is a point of the field
};

using TutorialArrows = std::vector<TutorialArrow>;

bool PointIntoInventory(const TutorialArrows& arrows);

}  // namespace game
