// Playing a piece through the soundfont, levelling it and writing it out: what renders music, in the
// programs that do so themselves. The game's program has it done apart, and loads none of it.
#pragma once

#include "desktop/audio/music_cache.h"

namespace desktop {

// A LocalRenderer.
bool RenderMusic(const std::string& file, const std::string& text, std::uint32_t seed,
                 const std::string& soundfont, int rate, const std::string& into, std::string* error,
                 std::stop_token stop);

// From now on, where no program renders apart, RenderedMusic renders in this process.
inline void RenderMusicHere() { RenderMusicHere(&RenderMusic); }

}  // namespace desktop
