/*
 * Makes sounds from nothing but their path: the last part of the path decides what kind of sound
 * is composed, and its hash is the seed given to the composer. For ambience, a table of words
 * found in the name also picks the place to be composed. Finished samples can be wrapped as a WAV
 * file in memory, built from nested chunks.
 */
#include "desktop/audio/synthesis.h"

#include <algorithm>

#include "desktop/audio/cues.h"
#include "desktop/audio/loops.h"

namespace desktop {
namespace {

// FNV-1a: unlike std::hash, the same on every machine.
std::uint32_t SeedOf(std::string_view name) {
  std::uint32_t hash = 2166136261;
  // Unsigned arithmetic wraps at 32 bits, as the hash needs. The letters are read as unsigned
  // char, so bytes above 127 count the same where char is signed.
  for (const unsigned char letter : name) hash = (hash ^ letter) * 16777619;
  return hash;
}

// Lowest byte first: 0x1234 in 2 bytes gives 0x34, 0x12. At most 4 bytes, as the value has no more
// to shift out.
std::string LittleEndian(std::uint32_t value, int bytes) {
  std::string text;
  for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> 8 * i);
  return text;
}

// The size counts the body alone, without the tag and the size itself. No padding is added, so
// bodies must be of even length, as those made here are.
std::string Chunk(const char* tag, const std::string& body) {
  return tag + LittleEndian(body.size(), 4) + body;
}

}  // namespace

// The order of the tests matters: voices give no samples at all, and a name ending in _mus_env
// must be taken as a tune before the test for _env would make it ambience.
Samples Synthesise(std::string_view path, engine::SoundChannel channel) {
  using enum engine::SoundChannel;
  // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
  const std::string_view name = path.substr(path.rfind('/') + 1);
  if (channel == VOICE || name.ends_with("_voc")) return {};
  if (channel == SOUNDTRACK || name.ends_with("_mus") || name.ends_with("_mus_env"))
    return ComposeTune(SeedOf(name));
  if (channel == ENV || name.ends_with("_env")) return ComposeAmbience(SeedOf(name));
  return ComposeCue(name, SeedOf(name));
}

std::string_view AmbiencePlace(std::string_view path) {
  const std::string_view name = path.substr(path.rfind('/') + 1);
  // The first word that the name holds: the longer names of a family come before the shorter. An animal's
  // layer has no sound of its own here.
  static constexpr std::pair<std::string_view, std::string_view> PLACE_OF[] = {
      {"main_menu", "winter night"},
      {"grove", "winter woods"},
      {"wintercastle", "winter woods"},
      {"templeofelements", "winter woods"},
      {"ruins", "frozen cliffs"},
      {"edgeofwood", "summer woods"},
      {"forestglade", "summer woods"},
      {"pier", "winter shore"},
      {"wood_stress", "creaking wood"},
      {"aircraft", "night sky"},
      {"superflight", "night sky"},
      {"cliff", "night sky"},
      {"summercastle", "summer garden"},
      {"arbor", "summer garden"},
      {"village", "village"},
      {"statue", "village"},
      {"shore", "seaside"},
      {"waterfall", "water"},
      {"campfire", "hearth"},
      {"zz_fire", "hearth"},
      {"fire_hall", "hearth room"},
      {"entryhall", "hearth room"},
      {"hall4", "hearth room"},
      {"house3", "house by day"},
      {"house", "hearth room"},
      {"timsroom3", "attic by day"},
      {"timsroom", "attic by night"},
      {"caverm", "crystal cave"},
      {"sanctuary", "dungeon"},
      {"stonehall", "dungeon"},
      {"treasury", "dungeon"},
      {"ghostforest", "haunted woods"},
      {"organic", "haunted woods"},
      {"miracletree", "haunted woods"},
      {"lichstronghold", "haunted woods"},
      {"palaces", "haunted"},
      {"lich", "haunted"},
      {"demon", "haunted"},
      {"privateroom", "haunted"},
      {"spider", "haunted"},
      {"boiling", "bubbles"},
      {"candles", "candles"},
      {"centralhall", "castle hall"},
      {"chamber", "castle hall"},
      {"book", "castle hall"},
      {"hall", "castle hall"},
      {"mystery", "castle hall"},
      {"collectibles", "attic by night"},
      {"achievements", "attic by night"},
      {"magic", "magic"},
      {"glow", "magic"},
      {"signs", "magic"},
      {"magnifier", "magic"},
      {"living", "magic"},
      {"_ho_", "magic"},
      {"bonus", "magic"},
      {"timewarp", "magic"},
      {"kitti", ""},
      {"racoon", ""},
  };
  // Words match anywhere in the name and the first row wins: a name with "fire_hall" gets "hearth
  // room", though it also holds "hall", which stands further down. A new row must therefore come
  // before any shorter word it contains.
  for (const auto& [word, place] : PLACE_OF) {
    if (name.find(word) != name.npos) return place;
  }
  return "wind";
}

// The seed comes from the file's name and not from its place, so files that share a place are
// still seeded by their own names.
PlaceSound SynthesiseAmbience(std::string_view path, std::size_t variants_kept) {
  const std::string_view name = path.substr(path.rfind('/') + 1);
  return ComposePlace(AmbiencePlace(path), SeedOf(name), variants_kept);
}

std::string EncodeWav(const Samples& samples) {
  constexpr int PCM = 1, CHANNELS = 1, SAMPLE_BYTES = sizeof(Samples::value_type);
  // The fields in the order WAV expects: format, channels, rate, bytes a second, bytes a frame,
  // bits a sample. With one channel, a frame is as large as a sample.
  const std::string format = LittleEndian(PCM, 2) + LittleEndian(CHANNELS, 2) + LittleEndian(SAMPLE_RATE, 4) +
                             LittleEndian(SAMPLE_RATE * SAMPLE_BYTES, 4) + LittleEndian(SAMPLE_BYTES, 2) +
                             LittleEndian(8 * SAMPLE_BYTES, 2);
  std::string data;
  // A negative sample keeps its two's complement form, as only the low bytes are taken: -2 becomes
  // 0xFE, 0xFF.
  for (const std::int16_t sample : samples) data += LittleEndian(sample, SAMPLE_BYTES);
  // Built from the inside out, since each size needs its finished body. For 100 samples of 16 bits
  // the outer size is 4 + 24 + 208 = 236.
  return Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + Chunk("data", data));
}

}  // namespace desktop
