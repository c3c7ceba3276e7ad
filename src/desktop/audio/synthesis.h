// The sound that stands in where a sound's resource path has no file. A name always gives the same sound.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "desktop/audio/loops.h"
#include "desktop/audio/track.h"
#include "engine/platform.h"

namespace desktop {

inline constexpr const char* SOUND_FILE_ENDINGS[] = {".ogg", ".wav"};

// A voice is silent: it has no samples.
Samples Synthesise(std::string_view path, engine::SoundChannel channel);
std::string EncodeWav(const Samples& samples);

// The place that an ambience's name stands for, one of PLACES: what is in the picture is what is heard.
std::string_view AmbiencePlace(std::string_view path);
PlaceSound SynthesiseAmbience(std::string_view path, std::size_t variants_kept);

}  // namespace desktop
