// Leaving a puzzle, or skipping or resetting it, in the middle of what it plays.
#pragma once

#include <functional>
#include <vector>

#include "support/player.h"

namespace play {

enum class Way { LEAVE, SKIP, RESET };

// Runs `body` for each way at each moment from 0 to `last` seconds, `step` apart, traced with both.
void AtEveryMoment(const std::vector<Way>& ways, double last, double step,
                   const std::function<void(Way way, double moment)>& body);

// Readies the player for the way: a skip has to recharge first.
void ReadyFor(Player& player, Way way);

// Takes the way: `leave` for a leaving, the frame's button for a skip or a reset.
void Take(Player& player, Way way, const std::function<void()>& leave);

}  // namespace play
