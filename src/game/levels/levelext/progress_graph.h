// Every step of the bonus chapter, in story order. A step needs only earlier ones, and once those are done
// its place can be reached and its item is in hand: the hints and the rebuilt inventory rely on both.
#pragma once

#include <vector>

#include "game/kernel/level_plan.h"

namespace game::levelext {

std::vector<GraphRow> ProgressGraph();

}  // namespace game::levelext
