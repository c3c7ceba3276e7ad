// Tickets number everything that a scene starts, in order. None is given twice, so one that is kept can
// never come to mean something else.
#pragma once

#include <cstdint>

namespace engine {

using Ticket = std::uint64_t;

// Sums of steps fall a hair short of round lengths.
inline constexpr double TIME_TOLERANCE = 1e-9;

}  // namespace engine
