// Saved games for the tests to start from, as a player would have left them.
#pragma once

#include <string>
#include <vector>

#include "drive/driver.h"
#include "support/chapters.h"

namespace play {

// A chapter in casual mode with the tutorial turned down, in `room`. Done are its openings, `steps`, and all
// that they need.
drive::DriverOptions SavedAfter(const Chapter& chapter, const std::vector<std::string>& steps,
                                const std::string& room);

// The same, with all that `step` needs done, but not the step itself.
drive::DriverOptions SavedBefore(const Chapter& chapter, const std::string& step, const std::string& room);

// A level of a test's own catalogue, with `done` done and nothing else, in `room`, in the progress set of
// the level's chapter.
drive::DriverOptions SavedInOwnLevel(const game::Catalogue& catalogue, const std::string& level,
                                     const std::string& room, const std::vector<std::string>& done = {});

// A replay chosen in the mystery room, such as "mg_entrymg_scr". Its level is "levelscr".
drive::DriverOptions SavedInReplay(const std::string& room);

}  // namespace play
