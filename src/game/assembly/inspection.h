// The running level described as data, for the driver and the play tests. Nothing here changes it.
#pragma once

#include "engine/value.h"

namespace game {

class Level;

// Whether a press would be taken by a lock now: a blocker, a zone or room on its way, a level switch.
bool InputLocked(Level& level);

// Whether the pointer stands where a lock takes presses: over a blocker, or over nothing that is live.
// A control that lies above the lock, such as a film's Skip, is not locked. So is the pet while it calls or
// comes back.
bool PointerLocked(Level& level);

// {"level", "room", "zones", "locked", "inventory", "misses"}
engine::Value DescribeState(Level& level);
// The progress graph in order: [{"name", "needs", "done", "hint"}]
engine::Value DescribeSteps(Level& level);
// The open hidden-object list's unfound tasks: [{"name", "hint"}]
engine::Value DescribeTasks(Level& level);

}  // namespace game
