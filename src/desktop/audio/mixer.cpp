#include "desktop/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <utility>

#include "desktop/audio/synthesis.h"
#include "desktop/owned.h"
#include "desktop/workers.h"
#include "engine/assets.h"
#include "engine/format.h"

namespace desktop {
namespace {

constexpr int DEVICE_RATE = 44100;
constexpr int DEVICE_BUFFER = 1024;
constexpr int MAX_VOICES = 32;
constexpr unsigned LOADING_THREADS = 3;  // a click must not queue behind a tune and an ambience
constexpr std::size_t IDLE_SOUND_BYTES = 12 << 20;
constexpr double SHORTEST_FADE = 1e-3;

using Chunk = Owned<Mix_Chunk, Mix_FreeChunk>;

struct Sound {
  std::future<Chunk> loading;
  Chunk chunk;  // null for silence

  bool Ready() {
    if (loading.valid() && loading.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
      chunk = loading.get();
    return !loading.valid();
  }
};

// One playing of a sound. Its place in the array is the device's channel.
struct Voice {
  std::string path;
  engine::SoundChannel channel;
  bool loop;
  std::shared_ptr<Sound> sound;
  double level = 0;
  double level_per_second = 0;  // negative: on its way out
  bool started = false;
  bool paused = false;
};

// Room for a few minutes of sound. The device's format can be eight times the size of a file's, and the
// mixer's conversion fails beyond two gigabytes, so a longer file is refused before it is decoded.
std::uintmax_t MaxBytes(std::string_view ending) { return ending == ".wav" ? 32 << 20 : 8 << 20; }

bool WithinBounds(const std::string& file, std::string_view ending) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size <= MaxBytes(ending)) return !error;
  std::cerr << engine::Format("{} is refused: {} bytes, over the {} that a sound may have\n", file, size,
                              MaxBytes(ending));
  return false;
}

Chunk Load(const engine::Assets& assets, const std::string& path, engine::SoundChannel channel) {
  for (const char* ending : SOUND_FILE_ENDINGS) {
    const auto file = assets.Locate(path + ending);
    if (Chunk chunk{file && WithinBounds(*file, ending) ? Mix_LoadWAV(file->c_str()) : nullptr}) return chunk;
  }
  const Samples samples = Synthesise(path, channel);
  if (samples.empty()) return nullptr;
  const std::string wav = EncodeWav(samples);
  return Chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), true));
}

// Ends after every chunk has been freed.
struct Device {
  ~Device() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

}  // namespace

struct Mixer::State {
  explicit State(const engine::Assets& assets) : assets(assets) {}

  std::shared_ptr<Sound> Fetch(const std::string& path, engine::SoundChannel channel) {
    if (const auto known = sounds.find(path); known != sounds.end()) return known->second;
    DropIdleSounds();
    return sounds[path] = std::make_shared<Sound>(
               Sound{workers.Submit([this, path, channel] { return Load(assets, path, channel); })});
  }

  void DropIdleSounds() {
    const auto idle = [](const auto& named) {
      return named.second.use_count() == 1 && named.second->Ready();
    };
    std::size_t bytes = 0;
    for (const auto& named : sounds)
      bytes += idle(named) && named.second->chunk ? named.second->chunk->alen : 0;
    if (bytes > IDLE_SOUND_BYTES) std::erase_if(sounds, idle);
  }

  // False when the voice has ended.
  bool Advance(int index, double seconds) {
    Voice& voice = *voices[index];
    const bool held = voice.paused || suspended;
    if (!held && voice.started) voice.level = std::min(voice.level + voice.level_per_second * seconds, 1.0);
    if (voice.level_per_second < 0 && (voice.level <= 0 || held || !voice.started)) return false;
    if (!voice.sound->Ready()) return true;
    if (!voice.sound->chunk) return false;

    Mix_Volume(index, std::lround(MIX_MAX_VOLUME * voice.level * volumes[static_cast<int>(voice.channel)]));
    if (!voice.started && held) return true;
    if (!std::exchange(voice.started, true))
      Mix_PlayChannel(index, voice.sound->chunk.get(), voice.loop ? -1 : 0);
    if (held != (Mix_Paused(index) != 0)) held ? Mix_Pause(index) : Mix_Resume(index);
    return Mix_Playing(index);
  }

  Device device;
  const engine::Assets assets;
  std::map<std::string, std::shared_ptr<Sound>> sounds;
  std::array<std::optional<Voice>, MAX_VOICES> voices;
  std::array<double, 4> volumes{1, 1, 1, 1};
  bool suspended = false;
  Workers workers{LOADING_THREADS};
};

std::unique_ptr<Mixer> Mixer::Open(const engine::Assets& assets) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  if (Mix_OpenAudio(DEVICE_RATE, AUDIO_S16SYS, 2, DEVICE_BUFFER) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(MAX_VOICES);
  return std::unique_ptr<Mixer>(new Mixer(assets));
}

Mixer::Mixer(const engine::Assets& assets) : state_(std::make_unique<State>(assets)) {}
Mixer::~Mixer() = default;

void Mixer::Play(engine::SoundChannel channel, const std::string& path, bool loop, double fade_in) {
  auto& voices = state_->voices;
  // A loop that is still sounding carries on from where it is.
  auto voice =
      std::ranges::find_if(voices, [&](const auto& v) { return loop && v && v->loop && v->path == path; });
  if (voice == voices.end()) {
    voice = std::ranges::find_if(voices, [](const auto& v) { return !v; });
    if (voice == voices.end()) return;
    *voice = Voice{path, channel, loop, state_->Fetch(path, channel), fade_in > 0 ? 0.0 : 1.0};
  }
  (*voice)->level_per_second = 1 / std::max(fade_in, SHORTEST_FADE);
  (*voice)->paused = false;
}

void Mixer::Stop(const std::string& path, double fade_out) {
  for (auto& voice : state_->voices) {
    if (voice && voice->path == path) voice->level_per_second = -1 / std::max(fade_out, SHORTEST_FADE);
  }
}

void Mixer::StopAll() {
  Mix_HaltChannel(-1);
  state_->voices.fill(std::nullopt);
}

void Mixer::SetPaused(bool paused) {
  for (auto& voice : state_->voices) {
    if (voice) voice->paused = paused;
  }
}

void Mixer::SetVolume(engine::SoundChannel channel, double volume) {
  state_->volumes[static_cast<int>(channel)] = std::clamp(volume, 0.0, 1.0);
}

void Mixer::Update(double seconds) {
  for (int index = 0; index < MAX_VOICES; ++index) {
    if (state_->voices[index] && !state_->Advance(index, seconds)) {
      Mix_HaltChannel(index);
      state_->voices[index].reset();
    }
  }
}

void Mixer::SetSuspended(bool suspended) {
  state_->suspended = suspended;
  Update(0);
}

}  // namespace desktop
