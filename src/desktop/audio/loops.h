// The long sounds, which loop without a seam. Each seed gives another.
#pragma once

#include "desktop/audio/track.h"

namespace desktop {

// Quiet wind, in slow gusts.
Samples ComposeAmbience(std::uint32_t seed);
// A slow, sparse music-box tune in a minor key, over soft chords.
Samples ComposeTune(std::uint32_t seed);

}  // namespace desktop
