// How loud a stretch of stereo sound is heard, and how high it swings between its samples.
#pragma once

#include <vector>

#include "desktop/audio/orchestra.h"

namespace desktop {

// Integrated loudness in LUFS: K-weighted, gated, over 400 ms blocks. Below -70 for silence.
double IntegratedLoudness(const Stereo& sound, int rate);
// Loudness of each block of `seconds`, ungated, in LUFS.
std::vector<double> BlockLoudness(const Stereo& sound, int rate, double seconds);
// The highest peak in dBFS, found at four times the rate so that peaks between samples count.
double TruePeak(const Stereo& sound);
// How alike left and right are, from -1 (one is the other upside down) to 1 (the same): below 0, a piece
// loses much of itself on one speaker.
double Correlation(const Stereo& sound);
// Narrows what differs between the sides until they agree at least by `least`.
void KeepInPhase(Stereo& sound, double least);

}  // namespace desktop
