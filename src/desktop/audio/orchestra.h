// Plays written music through a General MIDI soundfont into samples: our scores, and MIDI files dropped in.
#pragma once

#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "desktop/audio/music_cache.h"
#include "desktop/audio/score.h"

namespace desktop {

// Renderings that are asked to stop give nothing.

// Left and right in turn.
using Stereo = std::vector<float>;

// Stereo kept in a file of its own that no other program sees and that goes with it: a piece of minutes
// takes in memory only the blocks being written or read.
class SpooledStereo {
 public:
  SpooledStereo();
  SpooledStereo(SpooledStereo&&) noexcept;
  SpooledStereo& operator=(SpooledStereo&&) noexcept;
  ~SpooledStereo();

  std::size_t Frames() const { return frames_; }
  // False once a write or a read has failed (the disk is full): what it holds is then not the sound.
  bool Good() const { return good_; }
  void Append(const float* stereo, std::size_t frames);
  void Write(std::size_t from, const float* stereo, std::size_t frames);
  void Read(std::size_t from, float* stereo, std::size_t frames) const;
  void Shorten(std::size_t frames);
  Stereo Whole() const;

 private:
  int file_ = -1;
  std::size_t frames_ = 0;
  mutable bool good_ = true;
};

// As long as the score, whose end rings on into its start so that it loops without a seam; a score heard once
// rings out after its end.
std::optional<SpooledStereo> SpoolScore(const Score& score, const std::string& soundfont, int rate,
                                        std::stop_token stop = {});
// To the end of its last note. Absent when the file cannot be read.
std::optional<SpooledStereo> SpoolMidiFile(const std::string& file, const std::string& soundfont, int rate,
                                           std::stop_token stop = {});
// The same, held whole.
Stereo RenderScore(const Score& score, const std::string& soundfont, int rate, std::stop_token stop = {});
Stereo RenderMidiFile(const std::string& file, const std::string& soundfont, int rate,
                      std::stop_token stop = {});

}  // namespace desktop
