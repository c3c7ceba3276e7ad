// A stand-in for a room still to be built, for the tests of a room that it feeds: it hands over what that
// room takes, each item by the step that gives it, and leads back through "grm_<word>_<home>". Items that no
// built room has in the bar yet get a plain inventory object of their own. A gift named "pet" frees the cat.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/kernel/catalogue.h"

namespace play {

using Gifts = std::vector<std::pair<std::string, std::string>>;  // step, item

// `home` is the fed room's word, `inventory` the chapter's bar ("level3_inv_hub").
game::RoomFactory Bringing(std::string word, std::string home, std::string inventory, Gifts gives);

}  // namespace play
