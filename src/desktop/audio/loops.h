// The long sounds, which loop without a seam. Each seed gives another.
#pragma once

#include <string_view>
#include <vector>

#include "desktop/audio/track.h"

namespace desktop {

// Quiet wind, in slow gusts.
Samples ComposeAmbience(std::uint32_t seed);
// A place's sound in layers of different lengths, which are heard together, each looping on its own: wind and
// gusts everywhere, and breakers for "waves" or a crackling hearth for "fire".
std::vector<Samples> ComposeAmbienceLayers(std::string_view kind, std::uint32_t seed);
// A slow, sparse music-box tune in a minor key, over soft chords.
Samples ComposeTune(std::uint32_t seed);

}  // namespace desktop
