/*
 * Notes each request for sound in public fields and passes it on when a relay is set. Each
 * override calls the relay first and then updates its own record, which TimesPlayed and IsLooping
 * search by name. `looping` shrinks again as sounds are stopped, while `played`, `stopped` and
 * `expected` only grow here.
 */
#include "drive/recording_audio.h"

#include <algorithm>

namespace drive {
namespace {

// Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is compared. The
// matcher keeps a view of the name, which must outlive it.
auto Named(std::string_view name) {
  return [name](const RecordingAudio::Sound& sound) {
    return sound.path == name || sound.path.substr(sound.path.rfind('/') + 1) == name;
  };
}

}  // namespace

void RecordingAudio::Play(engine::SoundChannel channel, const std::string& path, bool loop, double fade_in) {
  if (relay) relay->Play(channel, path, loop, fade_in);
  played.push_back({channel, path, loop, fade_in});
  if (loop) looping.push_back(played.back());
}

void RecordingAudio::Stop(const std::string& path, double fade_out) {
  if (relay) relay->Stop(path, fade_out);
  stopped.push_back(path);
  // Compares the whole path, not its last part, and removes every entry of a loop that was started
  // more than once.
  std::erase_if(looping, [&](const Sound& sound) { return sound.path == path; });
}

void RecordingAudio::SetVolume(engine::SoundChannel channel, double volume) {
  if (relay) relay->SetVolume(channel, volume);
  volumes[static_cast<std::size_t>(channel)] = volume;
}

void RecordingAudio::Expect(const std::vector<std::string>& paths) {
  if (relay) relay->Expect(paths);
  expected.insert(expected.end(), paths.begin(), paths.end());
}

bool RecordingAudio::Prepare(engine::SoundChannel channel, const std::string& path) {
  // The relay is asked even for a sound listed in `unready`, so it can begin its own work on it.
  const bool made = relay ? relay->Prepare(channel, path) : true;
  return made &&
         std::ranges::none_of(unready, [&](const std::string& name) { return Named(name)({.path = path}); });
}

void RecordingAudio::StopAll() {
  if (relay) relay->StopAll();
  // The paths are not added to `stopped`, which lists single stops.
  looping.clear();
}

void RecordingAudio::SetPaused(bool on) {
  if (relay) relay->SetPaused(on);
  paused = on;
}

int RecordingAudio::TimesPlayed(std::string_view name) const {
  return static_cast<int>(std::ranges::count_if(played, Named(name)));
}

bool RecordingAudio::IsLooping(std::string_view name) const {
  return std::ranges::any_of(looping, Named(name));
}

}  // namespace drive
