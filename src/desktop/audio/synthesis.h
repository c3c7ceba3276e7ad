// The sound that stands in where a sound's resource path has no file. A name always gives the same sound.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "desktop/audio/track.h"
#include "engine/platform.h"

namespace desktop {

inline constexpr const char* SOUND_FILE_ENDINGS[] = {".ogg", ".wav"};

// A voice is silent: it has no samples.
Samples Synthesise(std::string_view path, engine::SoundChannel channel);
std::string EncodeWav(const Samples& samples);

// What a place sounds of, by its ambience's name: "waves", "fire", "birds", "magic" or "wind".
std::string_view AmbienceKind(std::string_view path);
// Its layers, which loop each on its own. A written part for the kind, in "ambience/<kind>.score", joins
// them.
std::vector<Samples> SynthesiseAmbience(std::string_view path);

}  // namespace desktop
