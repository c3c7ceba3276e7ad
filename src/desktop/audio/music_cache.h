// Written music, played once through the soundfont and kept as an Ogg file until its text changes.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

namespace desktop {

// Whether a piece is to be heard now, or is rendered ahead of its need: apart, that gives way to one asked
// for now.
enum class MusicNeed { NOW, AHEAD };

// The rendering of a score (.score) or a MIDI file (.mid), made now unless the cache holds it. Absent when
// there is no soundfont or the file cannot be read; a score's faults go to `error`.
std::optional<std::string> RenderedMusic(const std::string& file, const std::string& cache_dir, int rate,
                                         std::string* error = nullptr, std::stop_token stop = {},
                                         MusicNeed need = MusicNeed::NOW);
// Whether RenderedMusic would answer at once: the cache holds it, or it is not to be had at all.
bool MusicRendered(const std::string& file, const std::string& cache_dir, int rate);

// From now on RenderedMusic makes each piece in a process of its own, `program --render-music FILE CACHE
// RATE`, so that the tens of megabytes a piece takes while it is rendered go back to the system with it and
// never stay in the game's heap: corvessa-music, which answers that command with RenderMusicAsked. One such
// process runs at a time.
void RenderMusicApart(const std::string& program);
// Renders `file`, whose text is `text`, into the Ogg file `into`, as RenderedMusic does in a program that
// renders music itself. False when it cannot; a score's faults go to `error`.
using LocalRenderer = bool (*)(const std::string& file, const std::string& text, std::uint32_t seed,
                               const std::string& soundfont, int rate, const std::string& into,
                               std::string* error, std::stop_token stop);
// Where no program renders apart, RenderedMusic renders in this process with `renderer`; until a program
// hands it one, it renders nothing there. The game's program hands it none, so that the synthesiser and its
// libraries are never loaded into the game.
void RenderMusicHere(LocalRenderer renderer);
// The soundfont that the game's music is written for, or whichever General MIDI one the system has.
std::optional<std::string> FindSoundfont();
// What the program that was asked to render a piece ends with; nothing when it was not asked to.
std::optional<int> RenderMusicAsked(int argc, const char* const* argv);

}  // namespace desktop
