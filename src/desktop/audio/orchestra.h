// Plays written music through a General MIDI soundfont into samples: our scores, and MIDI files dropped in.
#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "desktop/audio/score.h"

namespace desktop {

// Renderings that are asked to stop give nothing.

// Left and right in turn.
using Stereo = std::vector<float>;

// The soundfont that the game's music is written for, or whichever General MIDI one the system has.
std::optional<std::string> FindSoundfont();

// As long as the score, whose end rings on into its start so that it loops without a seam; a score heard once
// rings out after its end.
Stereo RenderScore(const Score& score, const std::string& soundfont, int rate, std::stop_token stop = {});
// To the end of its last note. Empty when the file cannot be read.
Stereo RenderMidiFile(const std::string& file, const std::string& soundfont, int rate,
                      std::stop_token stop = {});

}  // namespace desktop
