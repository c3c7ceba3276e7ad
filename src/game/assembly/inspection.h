// The running level described as data, for the driver and the play tests. Nothing here changes it.
#pragma once

#include "engine/value.h"

namespace game {

class Level;

// {"level", "room", "zones", "locked", "inventory", "misses"}
engine::Value DescribeState(Level& level);
// The progress graph in order: [{"name", "needs", "done", "hint"}]
engine::Value DescribeSteps(Level& level);
// The open hidden-object list's unfound tasks: [{"name", "hint"}]
engine::Value DescribeTasks(Level& level);

}  // namespace game
