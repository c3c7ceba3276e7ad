// Sound on disk: Ogg Vorbis and WAV files, read whole for short sounds and streamed for music.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/audio/orchestra.h"

namespace desktop {

// A short sound held whole, as 16-bit samples at the device's rate, in one or two channels.
struct Clip {
  std::vector<std::int16_t> samples;
  int channels = 1;

  std::size_t Frames() const { return samples.size() / channels; }
  std::size_t Bytes() const { return samples.capacity() * sizeof(std::int16_t); }
};

// Null when the file cannot be read.
std::unique_ptr<Clip> ReadClip(const std::string& file, int rate);

// Music read from its file as it plays: stereo at the device's rate, from the start again at its end.
class Stream {
 public:
  virtual ~Stream() = default;
  // Fills `frames` frames; fewer once a stream that does not loop has ended.
  virtual int Read(float* stereo, int frames) = 0;
  virtual double Seconds() const = 0;
};

// Null when the file cannot be read.
std::unique_ptr<Stream> OpenStream(const std::string& file, int rate, bool loop);

// Written whole to a new file and renamed into place, so that a reader never meets half a file.
bool WriteOgg(const std::string& file, const Stereo& sound, int rate);
// Takes a sound's blocks in turn, each interleaved stereo of so many frames.
using SoundBlocks = std::function<void(const float* stereo, std::size_t frames)>;
// The same, of a sound that `play` hands to what it is given a block at a time; false from it, or a block
// that cannot be written, writes nothing.
bool WriteOgg(const std::string& file, int rate, const std::function<bool(const SoundBlocks&)>& play);

}  // namespace desktop
