#include "desktop/audio/synthesis.h"

#include <algorithm>

#include "desktop/audio/cues.h"
#include "desktop/audio/loops.h"

namespace desktop {
namespace {

// FNV-1a: unlike std::hash, the same on every machine.
std::uint32_t SeedOf(std::string_view name) {
  std::uint32_t hash = 2166136261;
  for (const unsigned char letter : name) hash = (hash ^ letter) * 16777619;
  return hash;
}

std::string LittleEndian(std::uint32_t value, int bytes) {
  std::string text;
  for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> 8 * i);
  return text;
}

std::string Chunk(const char* tag, const std::string& body) {
  return tag + LittleEndian(body.size(), 4) + body;
}

}  // namespace

Samples Synthesise(std::string_view path, engine::SoundChannel channel) {
  using enum engine::SoundChannel;
  const std::string_view name = path.substr(path.rfind('/') + 1);
  if (channel == VOICE || name.ends_with("_voc")) return {};
  if (channel == SOUNDTRACK || name.ends_with("_mus") || name.ends_with("_mus_env"))
    return ComposeTune(SeedOf(name));
  if (channel == ENV || name.ends_with("_env")) return ComposeAmbience(SeedOf(name));
  return ComposeCue(name, SeedOf(name));
}

std::string_view AmbienceKind(std::string_view path) {
  const std::string_view name = path.substr(path.rfind('/') + 1);
  const auto holds = [&](std::initializer_list<std::string_view> words) {
    return std::ranges::any_of(words, [&](auto word) { return name.find(word) != name.npos; });
  };
  if (holds({"shore", "sea", "beach", "lake"})) return "waves";
  // Haunted places shimmer rather than sing, though one be a forest and another a hall.
  if (holds({"ghost", "palace", "lich_env"})) return "magic";
  if (holds({"hall", "room", "cave", "caverm", "kitchen"})) return "fire";
  if (holds({"grove", "wood", "forest", "road", "garden", "menu"})) return "birds";
  if (holds({"magic", "signs", "living", "_ho_", "bonus"})) return "magic";
  return "wind";
}

std::vector<Samples> SynthesiseAmbience(std::string_view path) {
  const std::string_view name = path.substr(path.rfind('/') + 1);
  return ComposeAmbienceLayers(AmbienceKind(path), SeedOf(name));
}

std::string EncodeWav(const Samples& samples) {
  constexpr int PCM = 1, CHANNELS = 1, SAMPLE_BYTES = sizeof(Samples::value_type);
  const std::string format = LittleEndian(PCM, 2) + LittleEndian(CHANNELS, 2) + LittleEndian(SAMPLE_RATE, 4) +
                             LittleEndian(SAMPLE_RATE * SAMPLE_BYTES, 4) + LittleEndian(SAMPLE_BYTES, 2) +
                             LittleEndian(8 * SAMPLE_BYTES, 2);
  std::string data;
  for (const std::int16_t sample : samples) data += LittleEndian(sample, SAMPLE_BYTES);
  return Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + Chunk("data", data));
}

}  // namespace desktop
