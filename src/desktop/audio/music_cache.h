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

// From now on RenderedMusic makes each piece in a process of its own, `program --render-music FILE CACHE
// RATE`, so that the tens of megabytes a piece takes while it is rendered go back to the system with it and
// never stay in the game's heap. The game's own program, which answers that command with
// RenderMusicAsked.
void RenderMusicApart(const std::string& program);
// What the program that was asked to render a piece ends with; nothing when it was not asked to.
std::optional<int> RenderMusicAsked(int argc, const char* const* argv);

}  // namespace desktop
