// The short sound effects: a word in the name chooses the family, and the seed the pitch.
#pragma once

#include <string_view>

#include "desktop/audio/track.h"

namespace desktop {

Samples ComposeCue(std::string_view name, std::uint32_t seed);

}  // namespace desktop
