// The short sound effects: a word in the name chooses the family, and the seed the pitch.
#pragma once

#include <string_view>

#include "desktop/audio/track.h"

namespace desktop {

Samples ComposeCue(std::string_view name, std::uint32_t seed);
// The family's name: "get", "win", "wood", ... Each may be written out for instruments in
// "cues/<family>.score".
std::string_view CueFamily(std::string_view name);

}  // namespace desktop
