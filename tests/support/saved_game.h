// Saved games for the tests to start from, as a player would have left them.
#pragma once

#include <string>
#include <vector>

#include "drive/driver.h"

namespace play {

// Chapter 1 in casual mode with the tutorial turned down, in `room`. Done are `steps`, and all that they
// need.
drive::DriverOptions SavedAfter(const std::vector<std::string>& steps, const std::string& room);

// The same, with all that `step` needs done, but not the step itself.
drive::DriverOptions SavedBefore(const std::string& step, const std::string& room);

// A replay chosen in the mystery room, such as "mg_entrymg_scr". Its level is "levelscr".
drive::DriverOptions SavedInReplay(const std::string& room);

}  // namespace play
