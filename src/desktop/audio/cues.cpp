/*
 * Turns the name of a sound effect into a short synthesised cue. The name is matched first against
 * the materials of a refusal, then against an ordered table of words, and the match gives a
 * family: a recipe of pitched tones and hisses. ComposeCue takes its own copy of that recipe,
 * sizes a track to it, shifts the tones, adds everything and then the echo, and finishes the
 * track. CueFamily goes through the same matching, so the name it reports is that of the recipe
 * ComposeCue plays.
 */
#include "desktop/audio/cues.h"

#include <algorithm>
#include <optional>
#include <string>

namespace desktop {
namespace {

// Cues are moved by steps of one scale, so that those that sound together agree.
constexpr int KEY_SHIFTS[] = {-5, -3, 0, 2, 4};
// Also the room left at the end of the track, so a longer delay lengthens every cue.
constexpr double ECHO_DELAY = 0.11;
constexpr double ECHO_GAIN = 0.14;

// Filled by position below, so the order of the fields matters. The words stay empty where the
// table is not what picks the family.
struct Family {
  std::string_view name;
  std::vector<std::string_view> words;
  std::vector<Tone> tones;
  std::vector<Hiss> noise;
};

// Notes start `pace` apart but ring for `length`, so they overlap: the six of "win" start from 0
// to 0.5 and the last ends at 2.0.
std::vector<Tone> Chime(std::initializer_list<double> notes, double pace, double length, double gain) {
  std::vector<Tone> tones;
  for (const double note : notes) {
    // The size is read before the push, which puts the first note at 0.
    tones.push_back({.at = pace * tones.size(), .note = note, .length = length, .gain = gain, .overtone = 3});
  }
  return tones;
}

Tone Knock(double at, double note, double length, double gain) {
  return {.at = at,
          .note = note,
          .length = length,
          .gain = gain,
          .attack = 0.002,
          .overtone = 2.76,
          .brightness = 0.5};
}

// Takes no start time: a hiss that comes in later, as the second of "page" does at 0.11, is
// written out in full.
Hiss Swish(double length, double from_hz, double to_hz) {
  return {.length = length, .gain = 0.07, .attack = length * 0.4, .from_hz = from_hz, .to_hz = to_hz};
}

Family Glass() { return {"glass", {}, Chime({96, 103}, 0.03, 0.3, 0.08)}; }

// A refusal sounds of what refuses: "aud_xx_metal_plate" of metal, "aud_xx_box" of wood.
std::optional<Family> RefusalOf(const std::string& marked) {
  // Empty means that the name is no refusal, and the table of words decides.
  if (!marked.starts_with("_aud_xx_")) return {};
  const auto holds = [&](std::initializer_list<std::string_view> words) {
    return std::ranges::any_of(words, [&](auto word) { return marked.find(word) != marked.npos; });
  };
  // The order decides between materials: "aud_xx_glass_key" is metal, since "_key" is asked for
  // before "_glass".
  if (holds({"_metal", "_lock", "_watch", "_amulet", "_key", "_chain"}))
    return Family{"metal", {}, {Knock(0, 86, 0.25, 0.09), Knock(0.06, 91, 0.35, 0.07)}};
  if (holds({"_stone", "_rock", "_brick"}))
    return Family{"stone",
                  {},
                  {Knock(0, 45, 0.35, 0.3)},
                  {{.length = 0.5, .gain = 0.12, .from_hz = 500, .to_hz = 140}}};
  if (holds({"_glass", "_crystal", "_bottle", "_mirror", "_window"})) return Glass();
  if (holds({"_bag", "_cloth", "_bird", "_crow", "_guards"}))
    return Family{"cloth", {}, {}, {Swish(0.22, 1800, 700)}};
  // Every refusal gets a family here, so none falls through to the table.
  return Family{"wood", {}, {Knock(0, 57, 0.12, 0.24), Knock(0.09, 52, 0.16, 0.2)}};
}

// The first family with a word that the name holds is taken.
Family FamilyOf(std::string_view name) {
  // Order matters where words overlap: "zoom_out" must meet "_zoom_out" in "close" before "_zoom"
  // in "open", and "key_take" is a "get", not "metal".
  const Family families[] = {
      {"wrong",
       {"_wrong", "_error", "_miss", "_fail", "_cant"},
       {Knock(0, 55, 0.22, 0.22), Knock(0.13, 51, 0.34, 0.22)}},
      {"win",
       {"_win_", "_win$", "_achiev", "_complete", "_collectibles"},
       Chime({67, 72, 76, 79, 84, 88}, 0.1, 1.5, 0.12)},
      {"use",
       {"_use_"},
       {Knock(0, 52, 0.2, 0.28), {0.1, 72, 0.6, 0.11}, {0.22, 79, 0.9, 0.11}},
       {Swish(0.25, 500, 1400)}},
      {"coin", {"_coin"}, Chime({88, 93}, 0.07, 0.55, 0.11)},
      {"get",
       {"_get", "_take", "_uncover", "_hoclk", "_match", "_wright"},
       Chime({76, 79, 84}, 0.06, 0.55, 0.13)},
      {"magic",
       {"_hint", "_shine", "_magic", "_teleport", "_chimes", "_glow", "_skip", "_guidance"},
       Chime({79, 84, 86, 91, 88, 93, 96}, 0.055, 0.8, 0.06),
       {Swish(0.7, 900, 2600)}},
      {"task",
       {"_task", "_info", "_mgenter", "_signal", "_begin", "_left"},
       Chime({72, 79}, 0.14, 0.9, 0.11)},
      {"page",
       {"_page", "_paper", "_journal", "_map", "_book", "_cloth", "_bag", "_grass", "_weed"},
       {},
       {Swish(0.16, 2600, 1500), {.at = 0.11, .length = 0.2, .gain = 0.07, .from_hz = 3000, .to_hz = 900}}},
      {"close",
       {"_zoom_out", "_close", "_hide", "_reset", "_cover"},
       {Knock(0.18, 55, 0.15, 0.1)},
       {Swish(0.35, 1400, 300)}},
      {"open",
       {"_zoom", "_open", "_slide", "_appear"},
       {{0.1, 72, 0.45, 0.05, 0.08}},
       {Swish(0.38, 300, 1600)}},
      {"metal",
       {"_metal", "_chain", "_key", "_lock", "_tin", "_sword", "_crystal"},
       {Knock(0, 86, 0.25, 0.09), Knock(0.06, 91, 0.35, 0.07)}},
      {"stone",
       {"_stone", "_rock", "_brick", "_door", "_golem", "_attack", "_hammer"},
       {Knock(0, 45, 0.35, 0.3)},
       {{.length = 0.5, .gain = 0.12, .from_hz = 500, .to_hz = 140}}},
      {"swish", {"_fire", "_flame", "_water", "_arrow", "_shot", "_fly"}, {}, {Swish(0.6, 1500, 400)}},
      {"click", {"_click", "_clk", "_declk", "_drag", "_next"}, {Knock(0, 74, 0.07, 0.18)}},
  };
  // The added "_" lets "coin_drop" match "_coin"; the "$" lets "_win$" match a name that ends in
  // "win" without also taking "window".
  const std::string marked =
      "_" + std::string(name) + "$";  // so that a word can ask for the start or the end
  // Asked before the table, or "aud_xx_door_open" would sound as "open" and not as wood.
  if (auto refusal = RefusalOf(marked)) return *refusal;
  for (const Family& family : families) {
    if (std::ranges::any_of(family.words, [&](auto word) { return marked.find(word) != marked.npos; }))
      return family;
  }
  // Names without a known word, the empty one included, still get a sound.
  return {"other", {}, {Knock(0, 60, 0.14, 0.2), Knock(0.07, 64, 0.16, 0.11)}};
}

}  // namespace

// The view outlives the temporary family because every family's name is a string literal.
std::string_view CueFamily(std::string_view name) { return FamilyOf(name).name; }

Samples ComposeCue(std::string_view name, std::uint32_t seed) {
  Family family = FamilyOf(name);
  // The end of whichever sounds last, tone or hiss: for "close" the knock ends at 0.33 and the
  // swish at 0.35, so the track is 0.46 long with the echo's room.
  double end = 0;
  for (const Tone& tone : family.tones) end = std::max(end, tone.at + tone.length);
  for (const Hiss& hiss : family.noise) end = std::max(end, hiss.at + hiss.length);

  Track track(end + ECHO_DELAY, seed);
  for (Tone& tone : family.tones) {
    // All tones of a cue move by the same step, which keeps its intervals: seed 7 gives index 2,
    // no shift. Hisses are set in hertz and stay as they are.
    tone.note += KEY_SHIFTS[seed % std::size(KEY_SHIFTS)];
    track.Add(tone);
  }
  for (const Hiss& hiss : family.noise) track.Add(hiss);
  track.AddEcho(ECHO_DELAY, ECHO_GAIN);
  return track.Finish();
}

}  // namespace desktop
