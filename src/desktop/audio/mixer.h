// The sound device. Sounds are read or synthesised in the background, and start when they are ready.
#pragma once

#include <memory>

#include "engine/platform.h"

namespace engine {
class Assets;
}

namespace desktop {

class Mixer : public engine::AudioOutput {
 public:
  // Null when there is no sound device.
  static std::unique_ptr<Mixer> Open(const engine::Assets& assets);
  ~Mixer() override;

  void Play(engine::SoundChannel channel, const std::string& path, bool loop, double fade_in) override;
  void Stop(const std::string& path, double fade_out) override;
  void StopAll() override;
  // Holds the sounds that are playing now. Those that start later are heard.
  void SetPaused(bool paused) override;
  void SetVolume(engine::SoundChannel channel, double volume) override;

  // Once a frame: starts what is ready, and moves the fades on.
  void Update(double seconds);
  // Holds everything while the window is out of sight.
  void SetSuspended(bool suspended);

 private:
  explicit Mixer(const engine::Assets& assets);

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace desktop
