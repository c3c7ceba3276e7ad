// The sound device, and our own mixing into it. Sounds are read, rendered or synthesised in the background,
// and start when they are ready. Every change of level is a ramp of a few milliseconds, so nothing clicks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform.h"

namespace engine {
class Assets;
}

namespace desktop {

class Mixer : public engine::AudioOutput {
 public:
  // Null when there is no sound device. Rendered music is kept in `music_cache`. The device itself opens
  // with the first sound that is ready to play, which is the first thing it plays.
  static std::unique_ptr<Mixer> Open(const engine::Assets& assets, const std::string& music_cache);
  // Mixes only when asked, through Render: for tools and tests, faster than real time. The seed draws the
  // ambiences' beds and happenings, which a device's mixer draws afresh at each start.
  static std::unique_ptr<Mixer> OpenOffline(const engine::Assets& assets, const std::string& music_cache,
                                            std::uint32_t seed = 1);
  ~Mixer() override;
  // Renders into `music_cache` now, on this thread, all the music that a mixer renders ahead after it opens.
  // For measuring the game as it plays once its first start has rendered the music.
  static void RenderAllMusic(const engine::Assets& assets, const std::string& music_cache);

  void Play(engine::SoundChannel channel, const std::string& path, bool loop, double fade_in) override;
  void Stop(const std::string& path, double fade_out) override;
  void StopAll() override;
  // Holds the sounds that are playing now. Those that start later are heard.
  void SetPaused(bool paused) override;
  void SetVolume(engine::SoundChannel channel, double volume) override;
  // Their music is rendered before whatever else is still to be rendered ahead.
  void Expect(const std::vector<std::string>& paths) override;
  bool Prepare(engine::SoundChannel channel, const std::string& path) override;

  // Once a frame: starts what is ready, lets go of what has faded out, and has the happenings of an ambience
  // that were heard made afresh.
  void Update(double seconds);
  // Holds everything while the window is out of sight.
  void SetSuspended(bool suspended);
  // Where on the screen the effects that start from now on come from, from -1 at the left edge to 1 at the
  // right: where the player pointed, as a rule.
  void SetPlace(double across);
  // That place for a point of the field.
  static double PlaceOf(double field_x);

  // Stereo frames at the device's rate, left and right in turn, mixed as the device would hear them. Each
  // channel's share can be had apart too, by SoundChannel, before the peaks are bent.
  void Render(float* stereo, int frames, const std::array<float*, 4>& channels = {});
  // Until every sound asked for so far is ready to play, and every happening being made afresh is made.
  void AwaitLoading();
  // What the sounds held whole take, and the happenings that the voices have made afresh.
  std::size_t HeldBytes() const;
  // Each sound held, with what it takes and the channel that asked for it first; a clip that several hold is
  // counted once.
  struct Holding {
    std::string path;
    engine::SoundChannel channel;
    std::size_t bytes;
  };
  std::vector<Holding> Holdings() const;
  int Voices() const;

 private:
  // A live mixer reads its streams ahead on a thread of their own; an offline one as it mixes.
  Mixer(const engine::Assets& assets, const std::string& music_cache, std::uint32_t seed, bool live);
  void OpenDeviceWhenHeard();

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace desktop
