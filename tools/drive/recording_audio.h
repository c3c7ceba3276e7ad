// A sound output that makes no sound and remembers what it was asked for.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform.h"

namespace drive {

class RecordingAudio : public engine::AudioOutput {
 public:
  struct Sound {
    engine::SoundChannel channel;
    std::string path;
    bool loop;
    double fade_in;
  };

  void Play(engine::SoundChannel channel, const std::string& path, bool loop, double fade_in) override;
  void Stop(const std::string& path, double fade_out) override;
  void StopAll() override { looping.clear(); }
  void SetPaused(bool on) override { paused = on; }
  void SetVolume(engine::SoundChannel channel, double volume) override;

  // A name is a whole path, or its last part: "aud_click_menu".
  int TimesPlayed(std::string_view name) const;
  bool IsLooping(std::string_view name) const;

  std::vector<Sound> played;   // in order; a test may clear it
  std::vector<Sound> looping;  // the loops that have not been stopped
  std::vector<std::string> stopped;
  bool paused = false;
  std::array<double, 4> volumes{};  // by SoundChannel
};

}  // namespace drive
