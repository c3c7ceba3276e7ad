// Written music, played once through the soundfont and kept as an Ogg file until its text changes.
#pragma once

#include <optional>
#include <stop_token>
#include <string>

namespace desktop {

// The rendering of a score (.score) or a MIDI file (.mid), made now unless the cache holds it. Absent when
// there is no soundfont or the file cannot be read; a score's faults go to `error`.
std::optional<std::string> RenderedMusic(const std::string& file, const std::string& cache_dir, int rate,
                                         std::string* error = nullptr, std::stop_token stop = {});
// Whether RenderedMusic would answer at once: the cache holds it, or it is not to be had at all.
bool MusicRendered(const std::string& file, const std::string& cache_dir, int rate);

}  // namespace desktop
