// A sound output that remembers what it was asked for, and makes no sound unless it passes it on.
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
  void StopAll() override;
  void SetPaused(bool on) override;
  void SetVolume(engine::SoundChannel channel, double volume) override;
  void Expect(const std::vector<std::string>& paths) override;
  // Ready unless listed in `unready`, or the relay is not.
  bool Prepare(engine::SoundChannel channel, const std::string& path) override;

  // A name is a whole path, or its last part: "aud_click_menu".
  int TimesPlayed(std::string_view name) const;
  bool IsLooping(std::string_view name) const;

  std::vector<Sound> played;   // in order; a test may clear it
  std::vector<Sound> looping;  // the loops that have not been stopped
  std::vector<std::string> stopped;
  std::vector<std::string> expected;  // in order
  std::vector<std::string> unready;   // names, as in TimesPlayed, of sounds that are still being made
  bool paused = false;
  std::array<double, 4> volumes{};  // by SoundChannel
  // Hears all of it too, when set: a mixer that renders what a player would hear.
  engine::AudioOutput* relay = nullptr;
};

}  // namespace drive
