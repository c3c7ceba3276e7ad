#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <numbers>
#include <numeric>
#include <set>
#include <thread>

#include "desktop/audio/loops.h"
#include "desktop/audio/loudness.h"
#include "desktop/audio/mixer.h"
#include "desktop/audio/music_cache.h"
#include "desktop/audio/music_rendering.h"
#include "desktop/audio/orchestra.h"
#include "desktop/audio/read_ahead.h"
#include "desktop/audio/score.h"
#include "desktop/audio/sound_files.h"
#include "desktop/audio/synthesis.h"
#include "desktop/content_fixture.h"
#include "desktop/rendering_peak.h"

namespace desktop {
namespace {

using enum engine::SoundChannel;

TEST(Synthesis, SoundsAreAudibleSoftAndWithoutAClickAtTheSeam) {
  const std::pair<const char*, engine::SoundChannel> sounds[] = {
      {"aud_click_menu", SFX}, {"aud_get_coin", SFX},     {"aud_wrongapply3", SFX}, {"aud_ho_win", SFX},
      {"aud_turn_page", SFX},  {"aud_zoom_in_zz", SFX},   {"aud_xx_rock", SFX},     {"aud_anything", SFX},
      {"aud_grove_env", ENV},  {"aud_ho_mus", SOUNDTRACK}};
  for (const auto& [name, channel] : sounds) {
    SCOPED_TRACE(name);
    const Samples samples = Synthesise(name, channel);
    ASSERT_FALSE(samples.empty());
    EXPECT_GT(std::ranges::max(samples), 1000);
    EXPECT_LT(std::ranges::max(samples), 20000);
    EXPECT_LT(std::abs(samples.front() - samples.back()), 600);
  }
  EXPECT_TRUE(Synthesise("aud_intro_voc", VOICE).empty());
  EXPECT_TRUE(Synthesise("aud_ho_mus", SOUNDTRACK) != Synthesise("aud_mg_mus", SOUNDTRACK));
}

// A part begins with few voices and takes more as its notes need them: a note never takes over one that still
// sounds. The synthesiser adds what it plays, so a crowded chord sounds as its two halves played apart and
// added, which a note cut short by another would not.
TEST(Synthesis, ACrowdedChordSoundsEveryNoteToItsEnd) {
  const std::optional<std::string> soundfont = FindSoundfont();
  if (!soundfont) GTEST_SKIP() << "no soundfont";
  constexpr int RATE = 22050, LOWEST = 40, KEYS = 40;
  const auto chord = [&](int first_key, int every) {
    Score score;
    score.tempo = 60;
    score.once = true;
    score.room.level = score.room.chorus_level = 0;
    score.voices.push_back({.name = "keys", .program = 1, .reverb = 0, .pedal = 0});
    for (int key = first_key; key < KEYS; key += every)
      score.notes.push_back(
          {.beat = 0.02 * key, .beats = 3, .pitch = LOWEST + key, .velocity = 100, .voice = 0});
    score.beats = 4;
    return RenderScore(score, *soundfont, RATE);
  };
  const Stereo whole = chord(0, 1), evens = chord(0, 2), odds = chord(1, 2);
  ASSERT_FALSE(whole.empty());
  double heard = 0, apart = 0;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    const double added = (i < evens.size() ? evens[i] : 0) + (i < odds.size() ? odds[i] : 0);
    heard += whole[i] * whole[i];
    apart += (whole[i] - added) * (whole[i] - added);
  }
  EXPECT_LT(std::sqrt(apart / heard), 1e-3);
}

// The largest step from one sample to the next on either side, against what the sound itself does.
double LargestStep(const Stereo& sound) {
  double step = 0;
  for (std::size_t i = 2; i < sound.size(); ++i)
    step = std::max(step, 1.0 * std::abs(sound[i] - sound[i - 2]));
  return step;
}

// The tests render music in their own process, as the tools do.
[[maybe_unused]] const bool RENDERS_HERE = (RenderMusicHere(), true);

class MixerTest : public ContentFixture {
 protected:
  std::unique_ptr<Mixer> Offline() { return Mixer::OpenOffline(assets, root.Path() + "/cache"); }

  // Plays on for `seconds` in frames of the game.
  static Stereo Hear(Mixer& mixer, double seconds) {
    constexpr int FRAME = SAMPLE_RATE / 60;
    Stereo heard;
    for (int frame = 0; frame < seconds * 60; ++frame) {
      mixer.AwaitLoading();
      heard.resize(heard.size() + 2 * FRAME);
      mixer.Render(heard.data() + heard.size() - 2 * FRAME, FRAME);
      mixer.Update(1.0 / 60);
    }
    return heard;
  }

  engine::Assets assets{root.Path(), ""};
};

// A level that does not move: any step in what is heard is the mixer's own.
std::string Level(double seconds, int rate = SAMPLE_RATE, std::int16_t value = 16000) {
  Samples samples(static_cast<std::size_t>(seconds * rate), value);
  std::string wav = EncodeWav(samples);
  wav.replace(24, 4, std::string{char(rate & 255), char(rate >> 8 & 255), char(rate >> 16), 0});
  return wav;
}

// Music and ambience come in, pause and go over hundreds of milliseconds, never by a cut, and a change of
// level fades what played while the next one's sound begins.
TEST_F(MixerTest, PausesAndChangesOfLevelFadeAndVolumesRampWithoutAStep) {
  WriteFile("assets/t/aud_hum_env.wav", Level(1));
  const auto mixer = Offline();
  mixer->SetVolume(ENV, 0.5);
  mixer->Play(ENV, "assets/t/aud_hum_env", true, 0);
  Stereo heard = Hear(*mixer, 0.2);
  EXPECT_LT(heard[2 * SAMPLE_RATE / 10], 0.6 * heard.back());  // still fading in at 0.1 s
  Stereo on = Hear(*mixer, 0.4);
  EXPECT_NEAR(on.back(), 0.5 * 16000 / 32768, 1e-3);

  mixer->SetPaused(true);
  Stereo paused = Hear(*mixer, 0.4);
  EXPECT_GT(paused[2 * SAMPLE_RATE / 10], 0.1 * on.back());  // still fading out at 0.1 s
  EXPECT_EQ(paused.back(), 0);
  mixer->SetPaused(false);
  mixer->SetVolume(ENV, 1);
  Stereo again = Hear(*mixer, 0.4);
  EXPECT_NEAR(again.back(), 16000.0 / 32768, 1e-3);

  mixer->StopAll();
  mixer->Play(ENV, "assets/t/aud_hum_env", true, 0);  // the next level's, which fades in anew
  Stereo crossing = Hear(*mixer, 0.3);
  EXPECT_GT(crossing.back(), 16000.0 / 32768);
  mixer->StopAll();
  Stereo halted = Hear(*mixer, 8);
  EXPECT_GT(halted[2 * SAMPLE_RATE / 2], 0.2 * 16000 / 32768);  // half a second on, still fading
  // A next level that is slow to come is waited for, low, a while: what it follows is not cut off by silence.
  EXPECT_GT(halted[2 * 3 * SAMPLE_RATE], 0.1 * 16000 / 32768);
  EXPECT_LT(halted[2 * 3 * SAMPLE_RATE], 0.25 * 16000 / 32768);
  EXPECT_EQ(halted.back(), 0);
  EXPECT_EQ(mixer->Voices(), 0);

  for (const Stereo* part : {&on, &paused, &again, &crossing, &halted})
    heard.insert(heard.end(), part->begin(), part->end());
  EXPECT_LT(LargestStep(heard), 0.01);  // a ramp of 6 ms
  // From one level to the next nothing falls silent.
  EXPECT_GT(std::ranges::min(crossing), 0.5 * 16000 / 32768);
}

// The options and the pause hold the room's sounds, but its music goes on, low, and comes back up after.
TEST_F(MixerTest, UnderAPauseTheMusicGoesOnLow) {
  WriteFile("assets/t/aud_tune_mus.wav", Level(4));
  const auto mixer = Offline();
  mixer->Play(SOUNDTRACK, "assets/t/aud_tune_mus", false, 0);
  Stereo heard = Hear(*mixer, 1);
  const float on = heard.back();
  mixer->SetPaused(true);
  const Stereo paused = Hear(*mixer, 1);
  EXPECT_NEAR(paused.back(), 0.2 * on, 0.01 * on);
  mixer->SetPaused(false);
  const Stereo again = Hear(*mixer, 0.8);
  EXPECT_NEAR(again.back(), on, 1e-3);
  for (const Stereo* part : {&paused, &again}) heard.insert(heard.end(), part->begin(), part->end());
  EXPECT_LT(LargestStep(heard), 0.01);
}

TEST_F(MixerTest, HoldsShortSoundsAtTheirRealSizeAndStreamsLongOnes) {
  WriteFile("assets/t/aud_knock.wav", Level(0.5, 22050));
  WriteFile("assets/t/aud_long_mus.wav", Level(20));
  const auto mixer = Offline();
  mixer->Play(SFX, "assets/t/aud_knock", false, 0);
  mixer->Play(SOUNDTRACK, "assets/t/aud_long_mus", false, 0);
  Hear(*mixer, 0.1);
  // Converted once to the device's rate, in one channel, and nothing for the streamed music.
  EXPECT_NEAR(mixer->HeldBytes(), SAMPLE_RATE / 2 * sizeof(std::int16_t), 0.05 * SAMPLE_RATE);
  Stereo heard = Hear(*mixer, 0.5);
  EXPECT_EQ(mixer->Voices(), 1);
  EXPECT_NEAR(heard.back(), 16000.0 / 32768 * std::pow(10, 3.0 / 20), 1e-3);  // the music carries the mix
}

// Only an effect, whose pitch each playing bends, is held whole at a few seconds.
TEST_F(MixerTest, SoundsOfAFewSecondsStreamButEffects) {
  WriteFile("assets/t/aud_bell.wav", Level(4));
  const std::pair<engine::SoundChannel, bool> cases[] = {{SFX, true}, {VOICE, false}, {SOUNDTRACK, false}};
  for (const auto& [channel, held] : cases) {
    SCOPED_TRACE(static_cast<int>(channel));
    const auto mixer = Offline();
    mixer->Play(channel, "assets/t/aud_bell", false, 0);
    Hear(*mixer, 0.1);
    EXPECT_EQ(mixer->HeldBytes() > 0, held);
    EXPECT_EQ(mixer->Voices(), 1);
  }
}

// A place's happenings are held with it, a couple of each, since each is made afresh in its place once heard;
// and they go with the level that played them.
TEST_F(MixerTest, ALevelHoldsOnlyTheSoundsItPlays) {
  WriteFile("assets/t/aud_knock.wav", Level(0.5, 22050));
  WriteFile("assets/t/aud_tap.wav", Level(0.25, 22050));
  const auto mixer = Offline();
  mixer->Play(ENV, "assets/levels/common/audio/aud_summercastle_env", true, 0);
  mixer->Play(SFX, "assets/t/aud_knock", false, 0);
  // Measured once what is being made afresh has taken its place, so that no count hangs on how soon a
  // thread is done; the bounds leave room for sounds that come out a little longer on another processor.
  Hear(*mixer, 1);
  mixer->AwaitLoading();
  const std::size_t at_first = mixer->HeldBytes();
  EXPECT_GT(at_first, 1u << 18);
  EXPECT_LT(at_first, 3u << 19);
  Hear(*mixer, 30);  // each of its birds and leaves heard a few times, and made afresh
  mixer->AwaitLoading();
  EXPECT_LT(mixer->HeldBytes(), 1.5 * at_first);
  mixer->StopAll();  // the level ends
  Hear(*mixer, 2);
  mixer->Play(SFX, "assets/t/aud_tap", false, 0);  // the next level's, which the last one's fades under
  Hear(*mixer, 0.2);
  EXPECT_NEAR(mixer->HeldBytes(), SAMPLE_RATE / 4 * sizeof(std::int16_t), 0.05 * SAMPLE_RATE);
}

TEST_F(MixerTest, AnEffectComesFromWhereThePlayerPointedAndAmbienceFromAllAround) {
  WriteFile("assets/t/aud_knock.wav", Level(1));
  WriteFile("assets/t/aud_hum_env.wav", Level(1));
  const auto mixer = Offline();
  const auto sides = [&](engine::SoundChannel channel, const std::string& path, double field_x) {
    mixer->SetPlace(Mixer::PlaceOf(field_x));
    mixer->Play(channel, path, false, 0);
    const Stereo heard = Hear(*mixer, 0.6);
    mixer->StopAll();
    Hear(*mixer, 1.6);
    return std::pair(heard[heard.size() - 2], heard.back());
  };
  const auto [left, right] = sides(SFX, "assets/t/aud_knock", 1024);
  EXPECT_GT(right, 3 * left);
  EXPECT_GT(left, 0);  // never wholly in one ear
  const auto [quiet, loud] = sides(SFX, "assets/t/aud_knock", 0);
  EXPECT_GT(quiet, 3 * loud);
  const auto [ambience_left, ambience_right] = sides(ENV, "assets/t/aud_hum_env", 0);
  EXPECT_EQ(ambience_left, ambience_right);
}

// Tones one after the other, each of `hz` at `size` of full scale for its seconds, in one channel.
struct Tone {
  double seconds, hz, size;
};
Samples Tones(std::initializer_list<Tone> tones) {
  Samples samples;
  for (const auto [seconds, hz, size] : tones) {
    for (int i = 0; i < seconds * SAMPLE_RATE; ++i)
      samples.push_back(
          static_cast<std::int16_t>(32767 * size * std::sin(2 * std::numbers::pi * hz * i / SAMPLE_RATE)));
  }
  return samples;
}

// The effects stand at most a few LU above the music or ambience under them, as the ear weighs both (a
// hushed room counts as -30 LUFS), however many sound at once and whichever part of each is loudest; over
// full music, or with nothing under it, an effect is as loud as it was made, and one asked for twice at once
// is heard once.
TEST_F(MixerTest, AnEffectStandsLittleAboveWhatPlaysUnderIt) {
  const Samples click = Tones({{0.6, 1000, 0.5}});
  WriteFile("assets/t/aud_click.wav", EncodeWav(click));
  WriteFile("assets/t/aud_chime.wav", EncodeWav(Tones({{0.3, 4000, 0.3}})));
  WriteFile("assets/t/aud_swell.wav", EncodeWav(Tones({{1, 1000, 0.01}, {0.5, 1000, 0.5}})));  // loud late
  WriteFile("assets/t/aud_hush_env.wav", EncodeWav(Tones({{1, 200, 0.01}})));
  WriteFile("assets/t/aud_hum_env.wav", EncodeWav(Tones({{1, 100, 0.2}})));  // strong, but low: weighed less
  WriteFile("assets/t/aud_full_mus.wav", EncodeWav(Tones({{1, 1000, 0.4}})));
  struct Case {
    const char* bed;
    std::vector<const char*> effects;
    double most_over;  // LU, against the bed or -30 LUFS
  };
  const Case cases[] = {
      {"assets/t/aud_hush_env", {"assets/t/aud_click"}, 4},
      {"assets/t/aud_hum_env", {"assets/t/aud_chime"}, 4},
      {"assets/t/aud_hum_env", {"assets/t/aud_click", "assets/t/aud_chime"}, 4},
      {"assets/t/aud_hush_env", {"assets/t/aud_swell"}, 4},
  };
  const auto hear = [&](const char* bed, const std::vector<const char*>& effects) {
    const auto mixer = Offline();
    if (*bed) mixer->Play(std::string_view(bed).ends_with("_env") ? ENV : SOUNDTRACK, bed, true, 0);
    Hear(*mixer, 5);
    for (const char* effect : effects) mixer->Play(SFX, effect, false, 0);
    mixer->AwaitLoading();
    Stereo heard(2 * 2 * SAMPLE_RATE), alone(heard.size());
    mixer->Render(heard.data(), 2 * SAMPLE_RATE, {alone.data()});
    double loudest = -200;
    for (std::size_t at = 0; at + 2 * 0.4 * SAMPLE_RATE <= alone.size(); at += 2 * SAMPLE_RATE / 10)
      loudest = std::max(
          loudest, IntegratedLoudness(Stereo(alone.begin() + at, alone.begin() + at + 0.8 * SAMPLE_RATE),
                                      SAMPLE_RATE));
    return loudest;
  };
  const auto bed_loudness = [&](const char* bed) {
    const auto mixer = Offline();
    mixer->Play(std::string_view(bed).ends_with("_env") ? ENV : SOUNDTRACK, bed, true, 0);
    Hear(*mixer, 1);
    return std::max(IntegratedLoudness(Hear(*mixer, 2), SAMPLE_RATE), -30.0);
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.bed + std::string(" under ") + one.effects.front());
    const double over = hear(one.bed, one.effects) - bed_loudness(one.bed);
    EXPECT_LT(over, one.most_over);
    EXPECT_GT(over, one.most_over - 2);  // held down, not silenced
  }
  Stereo as_made;
  for (const std::int16_t sample : click) as_made.insert(as_made.end(), 2, sample / 32768.0f);
  const double made = hear("assets/t/aud_full_mus", {"assets/t/aud_click"});
  const double own = IntegratedLoudness(as_made, SAMPLE_RATE);
  EXPECT_GT(made, own - 1.7);  // each playing up to 1.5 dB softer
  EXPECT_LT(made, own + 0.2);
  EXPECT_NEAR(hear("assets/t/aud_full_mus", {"assets/t/aud_click", "assets/t/aud_click"}), made, 0.3);
  EXPECT_NEAR(hear("", {"assets/t/aud_click"}), made, 0.3);  // with nothing asked for under it
}

// An effect or a voice stopped at once still fades, over a tenth of a second, rather than being cut.
TEST_F(MixerTest, AnEffectOrAVoiceStoppedAtOnceFadesOverATenthOfASecond) {
  WriteFile("assets/t/aud_hum.wav", Level(2));
  for (const engine::SoundChannel channel : {SFX, VOICE}) {
    SCOPED_TRACE(static_cast<int>(channel));
    const auto mixer = Offline();
    mixer->Play(channel, "assets/t/aud_hum", false, 0);
    mixer->AwaitLoading();
    const Stereo on = Hear(*mixer, 0.2);
    mixer->Stop("assets/t/aud_hum", 0);
    const Stereo going = Hear(*mixer, 0.2);
    const float full = std::abs(on.back());
    EXPECT_GT(std::abs(going[2 * SAMPLE_RATE / 20]), 0.3 * full);  // half way at 50 ms
    EXPECT_EQ(going.back(), 0);
  }
}

// A level that begins after a silence, as when the game comes back to the menu, starts its bed and an effect
// together: the effect is held down from its first sample, not let through until the hold has caught up.
TEST_F(MixerTest, AnEffectThatBeginsWithTheBedAfterASilenceIsHeldFromItsFirstSample) {
  WriteFile("assets/t/aud_click.wav", EncodeWav(Tones({{0.6, 1000, 0.5}})));
  WriteFile("assets/t/aud_hush_env.wav", EncodeWav(Tones({{1, 200, 0.01}})));
  const auto mixer = Offline();
  mixer->Play(ENV, "assets/t/aud_hush_env", true, 0);
  Hear(*mixer, 3);
  mixer->StopAll();
  Hear(*mixer, 2);  // all gone: nothing is heard while the next level loads
  mixer->Play(ENV, "assets/t/aud_hush_env", true, 0);
  mixer->Play(SFX, "assets/t/aud_click", false, 0);
  mixer->AwaitLoading();
  Stereo heard(2 * SAMPLE_RATE / 2), alone(heard.size());
  mixer->Render(heard.data(), SAMPLE_RATE / 2, {alone.data()});
  const auto loudest = [&](double from, double to) {
    return *std::max_element(alone.begin() + static_cast<long>(2 * from * SAMPLE_RATE),
                             alone.begin() + static_cast<long>(2 * to * SAMPLE_RATE));
  };
  EXPECT_LT(loudest(0, 0.01), 1.2 * loudest(0.1, 0.3));
}

// One note of two seconds on the piano.
constexpr char MIDI_FILE[] =
    "MThd\0\0\0\6\0\0\0\1\0\x60"
    "MTrk\0\0\0\x0e\0\xc0\0\0\x90\x3c\x64\x83\0\x80\x3c\0\0\xff\x2f\0";

TEST_F(MixerTest, PlaysADroppedInMidiFileThroughTheSoundfont) {
  WriteFile("assets/t/aud_tune_mus.mid", std::string_view(MIDI_FILE, sizeof MIDI_FILE - 1));
  const auto mixer = Offline();
  mixer->Play(SOUNDTRACK, "assets/t/aud_tune_mus", false, 0);
  const Stereo heard = Hear(*mixer, 1.5);
  EXPECT_GT(IntegratedLoudness(heard, SAMPLE_RATE), -30);
  // Rendered, and not left to the synthesiser.
  const std::filesystem::directory_iterator cache(root.Path() + "/cache");
  ASSERT_EQ(std::distance(begin(cache), end(cache)), 1);
  EXPECT_TRUE(std::filesystem::directory_iterator(root.Path() + "/cache")
                  ->path()
                  .filename()
                  .string()
                  .starts_with("aud_tune_mus-"));
}

// Long enough to be read as they play. A scene's piece is heard once and then is silent; a tune written to
// loop, played once, runs on into its start for a while, for the next piece to come in over it, and fades
// there.
TEST_F(MixerTest, APieceHeardOnceEndsAndATuneWrittenToLoopFadesIntoItsStart) {
  constexpr char PIECE[] =
      "tempo 60\nmetre 4\nvoice organ program 20\nsection A\n  organ !f c4 | e4 | g4\nform A\n";
  WriteFile("assets/t/aud_bell_scene.score", std::string("once\n") + PIECE);
  WriteFile("assets/t/aud_bell_mus.score", PIECE);
  const auto mixer = Offline();
  for (const char* path : {"assets/t/aud_bell_scene", "assets/t/aud_bell_mus"}) {
    SCOPED_TRACE(path);
    mixer->Play(SOUNDTRACK, path, false, 0);
    const Stereo heard = Hear(*mixer, 21.5);
    const std::vector<double> blocks = BlockLoudness(heard, SAMPLE_RATE, 0.5);
    // The piece is 12 s. Past its ringing, at 13.5 s, it is silent; the tune goes on from its start, and
    // has faded by 20.5 s.
    EXPECT_GT(blocks[23], -30);
    if (std::string_view(path).ends_with("scene")) {
      EXPECT_LT(blocks[27], -55);
    } else {
      EXPECT_GT(blocks[27], -30);
      EXPECT_GT(blocks[33], -30);
    }
    EXPECT_LT(blocks[41], -60);
    EXPECT_EQ(mixer->Voices(), 0);
  }
}

// The first start renders ahead while a room asks for the same piece: both get the one rendering, and the
// room's music is the piece, not a stand-in.
TEST_F(MixerTest, APieceAskedForWhileItIsRenderedIsWaitedFor) {
  WriteFile("assets/t/aud_bell_mus.score",
            "tempo 120\nmetre 4\nvoice organ program 20\nsection A\n  organ !f c4 | e4 | g4 | c'4\nform A\n");
  const std::string file = root.Path() + "/assets/t/aud_bell_mus.score";
  const std::string cache = root.Path() + "/cache";
  std::vector<std::future<std::optional<std::string>>> asked;
  for (int i = 0; i < 3; ++i)
    asked.push_back(std::async(std::launch::async, [&] { return RenderedMusic(file, cache, SAMPLE_RATE); }));
  std::set<std::string> got;
  for (auto& one : asked) {
    const std::optional<std::string> rendered = one.get();
    ASSERT_TRUE(rendered);
    got.insert(*rendered);
  }
  EXPECT_EQ(got.size(), 1U);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache), {}), 1);
  const auto mixer = Offline();
  mixer->Play(SOUNDTRACK, "assets/t/aud_bell_mus", false, 0);
  EXPECT_GT(IntegratedLoudness(Hear(*mixer, 4), SAMPLE_RATE), -30);
}

// The game's process leaves the rendering to a process of its own: the piece is the one it would have made,
// and one stopped on its way leaves nothing in the cache.
TEST_F(MixerTest, APieceRenderedApartIsTheOneRenderedHereAndAStoppedOneLeavesNothing) {
  constexpr char PIECE[] =
      "tempo 120\nmetre 4\nvoice organ program 20\nsection A\n  organ !f c4 | e4 | g4 | c'4\n";
  WriteFile("assets/t/aud_bell_mus.score", std::string(PIECE) + "form A\n");
  std::string form = "form";
  for (int i = 0; i < 300; ++i) form += " A";  // ten minutes
  WriteFile("assets/t/aud_long_mus.score", PIECE + form + "\n");
  const std::string file = root.Path() + "/assets/t/aud_bell_mus.score";
  const auto here = RenderedMusic(file, root.Path() + "/here", SAMPLE_RATE);
  RenderMusicApart(std::filesystem::read_symlink("/proc/self/exe").replace_filename("corvessa-music"));
  const auto apart = RenderedMusic(file, root.Path() + "/apart", SAMPLE_RATE);
  std::stop_source stopping;
  const std::jthread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    stopping.request_stop();
  });
  const auto stopped = RenderedMusic(root.Path() + "/assets/t/aud_long_mus.score", root.Path() + "/stopped",
                                     SAMPLE_RATE, nullptr, stopping.get_token());
  RenderMusicApart("");
  ASSERT_TRUE(here && apart);
  EXPECT_EQ(std::filesystem::file_size(*apart), std::filesystem::file_size(*here));
  EXPECT_FALSE(stopped);
  std::error_code none;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.Path() + "/stopped", none), {}), 0);
}

// The renderers of this process that are running now.
int RenderersRunning() {
  int running = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream children(task.path() / "children");
    for (int child = 0; children >> child;) {
      std::ifstream name("/proc/" + std::to_string(child) + "/comm");
      std::string comm;
      running += std::getline(name, comm) && comm == "corvessa-music";
    }
  }
  return running;
}

// Each renderer takes tens of megabytes beside the game: one runs at a time. A piece asked for while another
// is rendered ahead of its need does not wait for it, and the one ahead begins again once nothing asked for
// waits.
TEST_F(MixerTest, OnePieceIsRenderedApartAtATimeAndOneAskedForGoesFirst) {
  const auto piece = [](const std::string& last) {
    return "tempo 120\nmetre 4\nvoice organ program 20\nsection A\n  organ !f c4 | e4 | g4 | " + last +
           "'4\n";
  };
  std::string form = "form";
  for (int i = 0; i < 300; ++i) form += " A";  // ten minutes
  WriteFile("assets/t/aud_long_mus.score", piece("c") + form + "\n");
  for (const std::string note : {"d", "e"})
    WriteFile("assets/t/aud_" + note + "_mus.score", piece(note) + "form A\n");
  const std::string cache = root.Path() + "/cache";
  RenderMusicApart(std::filesystem::read_symlink("/proc/self/exe").replace_filename("corvessa-music"));
  std::atomic<int> most{0};
  std::atomic<bool> watching{true};
  std::jthread watcher([&] {
    while (watching) {
      most = std::max(most.load(), RenderersRunning());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  std::stop_source stopping;
  auto ahead = std::async(std::launch::async, [&] {
    return RenderedMusic(root.Path() + "/assets/t/aud_long_mus.score", cache, SAMPLE_RATE, nullptr,
                         stopping.get_token(), MusicNeed::AHEAD);
  });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (RenderersRunning() == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::vector<std::future<std::optional<std::string>>> asked;
  for (const std::string note : {"d", "e"}) {
    asked.push_back(std::async(std::launch::async, [&, note] {
      return RenderedMusic(root.Path() + "/assets/t/aud_" + note + "_mus.score", cache, SAMPLE_RATE);
    }));
  }
  for (auto& one : asked) EXPECT_TRUE(one.get());
  EXPECT_EQ(ahead.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  while (RenderersRunning() == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(RenderersRunning(), 1);  // the one ahead, again
  stopping.request_stop();
  EXPECT_FALSE(ahead.get());
  watching = false;
  watcher.join();
  RenderMusicApart("");
  EXPECT_EQ(most, 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache), {}), 2);
}

// Five minutes of music are 110 MB of samples while they are rendered: the renderer holds only blocks of
// them, and the piece sounds from its first bar to its last.
TEST_F(MixerTest, ALongPieceIsRenderedInBlocksAndWhole) {
  std::string form = "form";
  for (int i = 0; i < 40; ++i) form += " A";  // of 8 s
  WriteFile("assets/t/aud_long_mus.score",
            "tempo 120\nmetre 4\nvoice organ program 20\nvoice cello program 43\nsection A\n"
            "  organ !f c4 | e4 | g4 | c'4\n  cello !f c4 | g4 | c4 | g4\n" +
                form + "\n");
  // As the game has it rendered, in a program of its own whose peak is its own.
  const std::string file = root.Path() + "/assets/t/aud_long_mus.score", cache = root.Path() + "/cache";
  const long peak_kb = RenderingPeakKb(file, cache, SAMPLE_RATE);
  EXPECT_GT(peak_kb, 0);
  // MB, with the soundfont's instruments: 49 when it was the game's program, and each part ran four slices
  // ahead of the others.
  EXPECT_LT(peak_kb / 1024, 40);
  const auto rendered = RenderedMusic(file, cache, SAMPLE_RATE);
  ASSERT_TRUE(rendered);
  const auto stream = OpenStream(*rendered, SAMPLE_RATE, false);
  ASSERT_TRUE(stream);
  EXPECT_NEAR(stream->Seconds(), 320, 0.1);
  Stereo second(2 * SAMPLE_RATE);
  for (int at = 0; stream->Read(second.data(), SAMPLE_RATE) == SAMPLE_RATE; ++at) {
    SCOPED_TRACE(at);
    if (at % 100 == 0 || at == 319) {
      EXPECT_GT(IntegratedLoudness(second, SAMPLE_RATE), -30);
    }
  }
}

// A piece whose loud strokes stand far over its soft bed is brought to its loudness as one that is even all
// through, its strokes held under the ceiling; an effect of the same kind keeps its strokes whole and stands
// lower.
TEST_F(MixerTest, APieceComesToItsLoudnessAndItsStrokesStayUnderTheCeiling) {
  const auto heard = [&](const std::string& name, const std::string& form) {
    WriteFile("assets/t/" + name + ".score",
              "tempo 120\nmetre 4\nloudness -16\nvoice pad program 49 plays pad volume 75\n"
              "voice drum program 48\nsection A\n  chords C | F\n  drum !ff C,4 | z4\n"
              "section B\n  chords Am | G\n  drum z4 | z4\ndynamics p\n" +
                  form + "\n");
    const auto rendered =
        RenderedMusic(root.Path() + "/assets/t/" + name + ".score", root.Path() + "/cache", SAMPLE_RATE);
    EXPECT_TRUE(rendered);
    const auto stream = rendered ? OpenStream(*rendered, SAMPLE_RATE, false) : nullptr;
    Stereo sound, second(2 * SAMPLE_RATE);
    for (int read; stream && (read = stream->Read(second.data(), SAMPLE_RATE)) > 0;)
      sound.insert(sound.end(), second.begin(), second.begin() + 2 * read);
    return sound;
  };
  const Stereo piece = heard("aud_strokes_mus", "form A B B B A B B B");
  EXPECT_NEAR(IntegratedLoudness(piece, SAMPLE_RATE), -16, 1);
  EXPECT_LT(TruePeak(piece), -1);  // as encoded
  const Stereo effect = heard("aud_stroke", "form A B");
  EXPECT_LT(TruePeak(effect), -1);
  EXPECT_LT(IntegratedLoudness(effect, SAMPLE_RATE), -17.5);
}

// The game says which pieces it will soon ask for: they are rendered before it asks, so that a room's music
// starts with the room.
TEST_F(MixerTest, APieceThatIsExpectedIsRenderedBeforeItIsAskedFor) {
  WriteFile("assets/t/aud_bell_mus.score",
            "tempo 120\nmetre 4\nvoice organ program 20\nsection A\n  organ !f c4 | e4 | g4 | c'4\nform A\n");
  const std::string cache = root.Path() + "/cache";
  const auto mixer = Offline();
  mixer->Expect({"assets/t/aud_bell_mus", "assets/t/aud_nothing_mus"});
  const auto rendered = [&] {
    std::error_code missing;
    return std::filesystem::exists(cache, missing) &&
           std::ranges::any_of(std::filesystem::directory_iterator(cache),
                               [](const auto& file) { return file.path().extension() == ".ogg"; });
  };
  for (int wait = 0; wait < 600 && !rendered(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(rendered());
  mixer->Play(SOUNDTRACK, "assets/t/aud_bell_mus", false, 0);
  EXPECT_GT(IntegratedLoudness(Hear(*mixer, 2), SAMPLE_RATE), -30);
}

// A first start renders the opening's few notes before the logos fade in. The soundfont's instruments are
// read in as a piece plays them, so a score costs only its own: none of the others on channels it leaves
// alone.
TEST_F(MixerTest, TheFirstLogosNotesAreReadyAtOnceFromAnEmptyCache) {
  const std::string game = GameRoot();
  const engine::Assets assets(game, IconFile(game));
  const std::clock_t before = std::clock();
  const auto rendered = RenderedMusic(*assets.Locate("assets/levels/common/audio/aud_logo_qvn.score"),
                                      root.Path() + "/cache", SAMPLE_RATE);
  const double seconds = 1.0 * (std::clock() - before) / CLOCKS_PER_SEC;  // of all threads
  ASSERT_TRUE(rendered);
  EXPECT_LT(seconds, 1.0);
}

// A long rendering is measured a block at a time: however the blocks fall, it measures as the whole does.
TEST(Loudness, MetersFedInBlocksMeasureAsTheWholeSound) {
  Stereo sound;
  for (int i = 0; i < 3 * SAMPLE_RATE; ++i) {
    const float swell = 0.2f + 0.6f * (i % 9000) / 9000.0f;
    sound.insert(sound.end(), {swell * std::sin(i * 0.05f), 0.3f * std::sin(i * 0.031f + 2)});
  }
  for (const std::size_t block : {1UL, 37UL, 4410UL, 65536UL}) {
    SCOPED_TRACE(block);
    LoudnessMeter loudness(SAMPLE_RATE);
    PeakMeter peaks;
    PhaseMeter phase;
    for (int side = 0; side < 2; ++side) {
      for (std::size_t from = 0; from < sound.size() / 2; from += block) {
        const std::size_t frames = std::min(block, sound.size() / 2 - from);
        if (side == 0) loudness.Add(sound.data() + 2 * from, frames);
        if (side == 0) phase.Add(sound.data() + 2 * from, frames);
        peaks.Add(sound.data() + 2 * from, frames, side);
      }
      peaks.EndSide();
    }
    EXPECT_EQ(loudness.Lufs(), IntegratedLoudness(sound, SAMPLE_RATE));
    EXPECT_EQ(peaks.Db(), TruePeak(sound));
    EXPECT_EQ(phase.Correlation(), Correlation(sound));
  }
}

// Sides that cancel on one speaker are drawn together until they agree, and the middle is kept.
TEST(Loudness, APieceOutOfPhaseIsBroughtIntoPhase) {
  Stereo sound;
  for (int i = 0; i < SAMPLE_RATE; ++i) {
    const float middle = 0.1f * std::sin(i * 0.05f), side = 0.3f * std::sin(i * 0.031f);
    sound.insert(sound.end(), {middle + side, middle - side});
  }
  ASSERT_LT(Correlation(sound), -0.5);
  Stereo kept = sound;
  KeepInPhase(kept, 0.25);
  EXPECT_NEAR(Correlation(kept), 0.25, 0.02);
  EXPECT_NEAR(kept[1000] + kept[1001], sound[1000] + sound[1001], 1e-5);
  Stereo alike = {0.2f, 0.1f, -0.3f, -0.2f};
  KeepInPhase(alike, 0.25);
  EXPECT_EQ(alike, (Stereo{0.2f, 0.1f, -0.3f, -0.2f}));
}

// A loud note over a soft bed is held under the ceiling without a step: the gain comes down before the note
// and lets go after it, the bed a few seconds on is as it was, and a loop's start is held where its end
// comes round into it.
TEST(Loudness, PeaksAreHeldUnderTheCeilingAheadOfThemAndLetGoSlowly) {
  constexpr double CEILING = -6;  // dBFS
  const double ceiling = std::pow(10, CEILING / 20);
  const auto sound = [](int loud_at) {
    Stereo made;
    for (int i = 0; i < 4 * SAMPLE_RATE; ++i) {
      const bool loud = i >= loud_at && i < loud_at + SAMPLE_RATE / 100;
      const float sample = (loud ? 0.95f : 0.1f) * std::sin(i * 0.07f);
      made.insert(made.end(), {sample, 0.8f * sample});
    }
    return made;
  };
  for (const bool loops : {false, true}) {
    SCOPED_TRACE(loops);
    const int loud_at = loops ? 0 : SAMPLE_RATE;
    Stereo held = sound(loud_at);
    const Stereo made = held;
    PeakHold hold(SAMPLE_RATE, CEILING, loops);
    for (std::size_t from = 0; from < held.size() / 2; from += 4410) hold.Add(held.data() + 2 * from, 4410);
    hold.Finish();
    for (std::size_t from = 0; from < held.size() / 2; from += 1000)
      hold.Apply(held.data() + 2 * from, std::min<std::size_t>(1000, held.size() / 2 - from), from);
    const auto gain = [&](int frame) {  // of the left side, at the crest of the sine's swing nearest
      float most = 0, most_made = 0;
      for (int i = std::max(0, frame - 45); i < std::min<int>(held.size() / 2, frame + 45); ++i)
        most = std::max(most, std::abs(held[2 * i])), most_made = std::max(most_made, std::abs(made[2 * i]));
      return most / most_made;
    };
    float highest = 0, steepest = 0;
    for (std::size_t i = 0; i < held.size(); ++i) highest = std::max(highest, std::abs(held[i]));
    for (int i = 1; i < 4 * SAMPLE_RATE; ++i) {
      const float before = made[2 * i - 2] != 0 ? held[2 * i - 2] / made[2 * i - 2] : 0;
      const float now = made[2 * i] != 0 ? held[2 * i] / made[2 * i] : 0;
      if (std::abs(made[2 * i]) > 0.05f && std::abs(made[2 * i - 2]) > 0.05f)
        steepest = std::max(steepest, std::abs(now - before));
    }
    EXPECT_LE(highest, ceiling * 1.001);
    EXPECT_GT(highest, ceiling * 0.95) << "held to the ceiling, not under it";
    EXPECT_LT(steepest, 0.02f) << "no step";
    const int before = (loops ? 4 * SAMPLE_RATE : loud_at) - 3 * SAMPLE_RATE / 1000;
    EXPECT_LT(gain(before), 0.9) << "down before the note";
    EXPECT_LT(gain(loud_at + SAMPLE_RATE / 100 + SAMPLE_RATE / 10), 0.9) << "and slow to let go";
    EXPECT_GT(gain(loud_at + 2 * SAMPLE_RATE), 0.99) << "the bed as it was";
    EXPECT_NEAR(hold.Most(), 20 * std::log10(0.95 / ceiling), 0.1);
  }
}

// The game takes a while to start, and its first sound, rendered from an empty cache, a while longer: the
// device, here SDL's disk driver, which writes what it plays as a device would play it, begins with that
// sound and not with the zeros of the wait.
TEST_F(MixerTest, TheDeviceBeginsWithTheFirstSoundAndNotWithTheWaitForIt) {
  WriteFile("assets/t/aud_logo_t.score",
            "tempo 120\nmetre 4\nvoice bell program 14\nsection A\n  bell !f c4 | e4 | g4 | c'4\nform A\n");
  const std::string recording = root.Path() + "/heard.raw";
  setenv("SDL_AUDIODRIVER", "disk", true);
  setenv("SDL_DISKAUDIOFILE", recording.c_str(), true);
  {
    const auto mixer = Mixer::Open(assets, root.Path() + "/cache");
    ASSERT_NE(mixer, nullptr);
    const auto frames = [&](double seconds) {
      for (int frame = 0; frame < seconds * 60; ++frame) {
        mixer->Update(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
      }
    };
    frames(0.3);  // the window opens, the first pictures are drawn
    mixer->Play(SFX, "assets/t/aud_logo_t", false, 0);
    for (int wait = 0; wait < 300 && !mixer->Prepare(SFX, "assets/t/aud_logo_t"); ++wait) frames(0.1);
    frames(1);
  }
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_AUDIODRIVER");
  std::ifstream in(recording, std::ios::binary);
  Stereo heard;
  for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) heard.push_back(sample);
  ASSERT_GT(heard.size(), 2U * SAMPLE_RATE / 4);
  const std::vector<double> blocks = BlockLoudness(heard, SAMPLE_RATE, 0.02);
  EXPECT_GT(blocks.front(), -40);
  EXPECT_GT(IntegratedLoudness(heard, SAMPLE_RATE), -30);
}

TEST_F(MixerTest, IsAbsentWithoutADevice) {
  setenv("SDL_AUDIODRIVER", "none", true);
  EXPECT_EQ(Mixer::Open(assets, root.Path()), nullptr);
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

TEST(Score, ReadsNotesChordsAndPatternsInTime) {
  const Score score = ReadScore(R"(
    tempo 120   # two beats a second
    metre 3
    voice lead program 74 swell 0
    voice harp program 47 octave 3 plays bass
    section A
      chords F#m | C/E
      lead   !p ^f2 _B,/2 z/2 | [ceg]3
    form A A
  )",
                                1);
  EXPECT_EQ(score.beats, 12);
  EXPECT_EQ(score.Seconds(), 6);
  std::vector<std::tuple<int, int, double>> lead, bass;  // pitch, rounded beat, length
  for (const ScoreNote& note : score.notes)
    (note.voice == 0 ? lead : bass).emplace_back(note.pitch, std::lround(note.beat * 2), note.beats);
  EXPECT_THAT(
      std::vector(lead.begin(), lead.begin() + 5),
      testing::UnorderedElementsAre(std::tuple(78, 0, 2.0), std::tuple(58, 4, 0.5), std::tuple(72, 6, 3.0),
                                    std::tuple(76, 6, 3.0), std::tuple(79, 6, 3.0)));
  EXPECT_EQ(lead.size(), 10);
  // The bass takes the chord's root, or the note under the slash, below it.
  EXPECT_THAT(bass, testing::ElementsAre(std::tuple(54, 0, 3.0), std::tuple(40, 6, 3.0),
                                         std::tuple(54, 12, 3.0), std::tuple(40, 18, 3.0)));
}

// Played as players would: a staccato is short, an accent louder, a legato line joins its notes, keys hold
// the pedal through each bar, held strings swell and ebb, and each part of the form has its level.
TEST(Score, IsPlayedWithArticulationsPedalSwellsAndDynamics) {
  const Score score = ReadScore(R"(
    tempo 60
    metre 4
    reverb size 0.3 level 0.2
    voice piano   program 1
    voice flute   program 74 legato 1
    voice strings program 49 octave 4 plays pad
    voice oboe    program 69
    section A
      chords  C | G
      piano   !mf c. e c> e | c4
      flute   !mf d4 | e4
      oboe    !mf g4 | g/2 a/2 b3
    form A A
    dynamics p f
  )",
                                1);
  EXPECT_EQ(score.room.size, 0.3);
  EXPECT_EQ(score.room.level, 0.2);
  std::vector<const ScoreNote*> piano, flute, oboe;
  for (const ScoreNote& note : score.notes) {
    if (note.voice == 0) piano.push_back(&note);
    if (note.voice == 1) flute.push_back(&note);
    if (note.voice == 3) oboe.push_back(&note);
  }
  ASSERT_EQ(piano.size(), 10U);
  EXPECT_NEAR(piano[0]->beats, 0.45, 1e-9);  // staccato
  EXPECT_EQ(piano[1]->beats, 1);
  EXPECT_GT(piano[2]->velocity,
            piano[1]->velocity + 6);  // the accent, against an off-beat... of the same loudness
  EXPECT_GT(flute[0]->beats, 4);      // into the next note
  // A held note that is not joined to the next ends a breath early; a short one is played whole.
  ASSERT_EQ(oboe.size(), 8U);
  EXPECT_GT(oboe[0]->beats, 3.8);
  EXPECT_LT(oboe[0]->beats, 3.95);
  EXPECT_EQ(oboe[1]->beats, 0.5);
  const auto values = [&](int voice, int number, double from, double to) {
    std::vector<int> found;
    for (const ScoreControl& control : score.controls) {
      if (control.voice == voice && control.number == number && control.beat >= from && control.beat < to)
        found.push_back(control.value);
    }
    return found;
  };
  // The pedal is let up just before each bar and pressed again just after it begins.
  EXPECT_THAT(values(0, 64, 3.9, 4.1), testing::ElementsAre(0, 127));
  // The strings' chords swell past their middle and ebb; the piano's short notes are level.
  const std::vector<int> swell = values(2, 11, 0, 4);
  ASSERT_GE(swell.size(), 3U);
  EXPECT_GT(std::ranges::max(swell), swell.front() + 20);
  EXPECT_GT(std::ranges::max(swell), swell.back() + 10);
  EXPECT_NE(swell, values(2, 11, 4, 8)) << "each held chord swells its own way";
  EXPECT_TRUE(values(0, 11, 0, 16).empty());
  // The second part is louder than the first, for every voice, and reached over its first bar.
  for (int voice = 0; voice < 4; ++voice) {
    EXPECT_GT(values(voice, 7, 8, 12).back(), values(voice, 7, 0, 8).back() + 20) << voice;
  }
}

// Dynamics as players shape them: a phrase grows to the tune's highest note and eases off to its close, the
// accompaniment breathes with it, and a section that comes later in the form stands at a level of its own.
TEST(Score, PhrasesRiseToTheTunesHighestNoteAndSectionsHaveTheirLevels) {
  const Score score = ReadScore(R"(
    tempo 60
    metre 4
    voice tune program 74
    voice pad  program 49 plays pad
    section A
      chords C | F | G | C
      tune   !mf c d e f | g a b c' | d'4 | c'2 g2
    section B
      chords C | F | G | C
      tune   !mf c d e f | g a b c' | d'4 | c'2 g2
    form A A B
  )",
                                1);
  std::vector<const ScoreNote*> tune;
  std::array<std::vector<int>, 2> pad;  // the first chord, and the third, under the highest note
  std::array<double, 3> part{};         // the tune's velocities added up, in each part
  for (const ScoreNote& note : score.notes) {
    if (note.voice == 0) {
      tune.push_back(&note);
      part[std::min(2L, std::lround(note.beat) / 16)] += note.velocity;
    } else if (const long beat = std::lround(note.beat); beat == 0 || beat == 8) {
      pad[beat / 8].push_back(note.velocity);
    }
  }
  ASSERT_EQ(tune.size(), 33U);
  const int first = tune[0]->velocity, highest = tune[8]->velocity, last = tune[10]->velocity;
  EXPECT_EQ(tune[8]->pitch, 86);
  EXPECT_GT(highest, first + 12) << "the phrase grows to its highest note";
  EXPECT_GT(highest, last + 15) << "and eases off to its close";
  const auto mean = [](const std::vector<int>& velocities) {
    return std::accumulate(velocities.begin(), velocities.end(), 0.0) / velocities.size();
  };
  EXPECT_GT(mean(pad[1]), mean(pad[0]) + 6) << "the chords breathe with it";
  EXPECT_GT(part[2] / 11, part[1] / 11 + 3) << "the second section stands apart from the first played again";
}

// The tempo moves as players move it: a phrase sets off a little ahead and broadens into its close, and
// every phrase begins on its written beat, so that the whole lasts as written and loops in time.
TEST(Score, ThePhrasesTempoMovesAndComesBackToTheBeat) {
  const Score score = ReadScore(R"(
    tempo 60
    metre 4
    voice tune program 74
    section A
      tune   !mf c4 | d4 | e4 | f4 | g4 | f4 | e4 | d4
    form A A
  )",
                                1);
  EXPECT_EQ(score.Seconds(), 64);
  for (const double phrase : {0, 16, 32, 48, 64}) EXPECT_NEAR(score.Heard(phrase), phrase, 1e-9);
  EXPECT_LT(score.Heard(8), 8 - 0.05);
  EXPECT_LT(score.Heard(1) - score.Heard(0), 0.99);
  EXPECT_GT(score.Heard(16) - score.Heard(15), 1.01);
  for (double beat = 0; beat < 64; beat += 0.25) EXPECT_LT(score.Heard(beat), score.Heard(beat + 0.25));
}

TEST(Score, NamesTheLineOfAFault) {
  const std::pair<const char*, const char*> faults[] = {
      {"metre 3\nvoice a program 1\nsection A\n  a c2 | e3\nform A",
       "line 4: a bar of a lasts 2 beats, not 3"},
      {"voice a program 1\nsection A\n  a c4\nform B", "line 4: no section B"},
      {"voice a program 200\n", "line 1: a program is from 1 to 128"},
      {"voice a program 1 plays strum\n", "line 1: no pattern strum"},
      {"voice a program 1\nsection A\n  chords Hm\n", "line 3: not a chord: Hm"},
      {"metre 3\nvoice a program 1\nsection A\n  a c3 | x3\nform A", "line 4: not a note: x3"},
      {"voice a plays pad\nsection A\n  chords C | G\n  b c4\nform A", "line 4: cannot read: b"},
      {"voice a program 1\nsection A\n  a c4\n", "no form"},
      {"voice a program 1\nsection A\n  a c4\nform A\ndynamics p f", "line 5: more dynamics than parts"},
      {"reverb size 0.5 echo 2\nvoice a program 1\n", "line 1: reverb has no echo"},
  };
  for (const auto& [text, fault] : faults) {
    SCOPED_TRACE(text);
    try {
      ReadScore(text, 1);
      ADD_FAILURE() << "read";
    } catch (const ScoreError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(fault));
    }
  }
}

// What a player hears of the opening: the video's sound, through the soundfont, from its first frame to its
// last.
TEST_F(MixerTest, TheIntroVideoIsNeverSilent) {
  const std::string game = GameRoot();
  const auto mixer = Mixer::OpenOffline(engine::Assets(game, IconFile(game)), root.Path() + "/cache");
  mixer->Play(SFX, "assets/levels/common/audio/aud_preintro", false, 0);
  const Stereo heard = Hear(*mixer, 17);
  const std::vector<double> blocks = BlockLoudness(heard, SAMPLE_RATE, 0.1);
  EXPECT_GT(std::ranges::min(blocks), -60);
  EXPECT_GT(IntegratedLoudness(heard, SAMPLE_RATE), -24);
  EXPECT_LT(TruePeak(heard), -1);
}

// The effects of a family with no files of their own are one rendering of its score, held once.
TEST_F(MixerTest, EffectsOfOneFamilyHoldItsRenderingOnce) {
  WriteFile("assets/levels/common/audio/cues/use.score",
            "once\ntempo 300\nmetre 1\nvoice block program 116\nsection A\n  block !mf c'\nform A\n");
  const auto mixer = Offline();
  mixer->Play(SFX, "assets/t/aud_use_saw_grove", false, 0);
  Hear(*mixer, 0.1);
  const std::size_t one = mixer->HeldBytes();
  EXPECT_GT(one, 0u);
  mixer->Play(SFX, "assets/t/aud_use_key_chamber", false, 0);
  Hear(*mixer, 0.1);
  EXPECT_EQ(mixer->Voices(), 2);
  EXPECT_EQ(mixer->HeldBytes(), one);
}

// The header claims the whole file, as a real recording of that length would. It is read as it plays.
TEST_F(MixerTest, ASoundFileBeyondItsSizeTakesNoRoom) {
  constexpr std::uint32_t BYTES = 270 << 20;
  std::string wav = EncodeWav(Samples(16));
  const auto put = [&wav](std::size_t at, std::uint32_t value) { std::memcpy(wav.data() + at, &value, 4); };
  put(4, BYTES - 8);
  put(40, BYTES - 44);
  WriteFile("assets/t/aud_click.wav", wav);
  std::filesystem::resize_file(root.Path() + "/assets/t/aud_click.wav", BYTES);
  const auto mixer = Offline();
  mixer->Play(SFX, "assets/t/aud_click", false, 0);
  Hear(*mixer, 0.1);
  EXPECT_EQ(mixer->Voices(), 1);
  EXPECT_LT(mixer->HeldBytes(), 1u << 20);
}

// A file that gives its first seconds at once and then hangs, as a disk may under load, until let go.
class HangingStream : public Stream {
 public:
  explicit HangingStream(std::shared_future<void> let_go) : let_go_(std::move(let_go)) {}
  int Read(float* stereo, int frames) override {
    if (given_ >= 2 * SAMPLE_RATE) {
      let_go_.wait();
      return 0;  // and ends
    }
    std::fill(stereo, stereo + 2 * frames, 0.25f);
    given_ += frames;
    return frames;
  }
  double Seconds() const override { return 600; }

 private:
  std::shared_future<void> let_go_;
  int given_ = 0;
};

// The device's thread takes a stream as it plays and never waits for its file: what is not yet read is a
// gap, counted, and never the end. A long stream holds no more than its read-ahead.
TEST(ReadAhead, TheTakerNeverWaitsForTheFileAndALongStreamIsNotHeldWhole) {
  std::promise<void> let_go;
  StreamReader reader(true);
  const auto stream =
      reader.Open([hang = let_go.get_future().share()] { return std::make_unique<HangingStream>(hang); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!stream->Ready() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(stream->Ready());
  EXPECT_EQ(stream->Seconds(), 600);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_LE(stream->Waiting(), SAMPLE_RATE + 1024);  // a second or so of the ten minutes

  std::vector<float> block(2 * 1024);
  int taken = 0;
  double slowest = 0;
  for (int i = 0; i < 4 * SAMPLE_RATE / 1024; ++i) {
    const auto start = std::chrono::steady_clock::now();
    taken += stream->Read(block.data(), 1024);
    slowest =
        std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // faster than it plays
  }
  EXPECT_LT(slowest, 0.1);  // it would hang as long as the file, were it waited for
  // All that the file gave, in whole blocks, and nothing while it hangs.
  EXPECT_GE(taken, 2 * SAMPLE_RATE);
  EXPECT_LT(taken, 2 * SAMPLE_RATE + 1024);
  EXPECT_GT(stream->Shortfalls(), 0);
  EXPECT_EQ(reader.Shortfalls(), stream->Shortfalls());
  EXPECT_FALSE(stream->Ended());
  EXPECT_EQ(block.front(), 0.25f);

  let_go.set_value();
  while (!stream->Ended() && std::chrono::steady_clock::now() < deadline) {
    stream->Read(block.data(), 1024);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(stream->Ended());
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

// What is in the picture is what is heard: the name of a room's ambience gives its place.
TEST(Ambience, EachRoomSoundsOfItsOwnPlace) {
  const std::pair<const char*, const char*> rooms[] = {
      {"aud_grove_env", "winter woods"},
      {"aud_main_menu_env", "winter night"},  // the castle under the moon
      {"aud_ruins_env", "frozen cliffs"},     // an island in the frost, the sea below
      {"aud_timsroom_env", "attic by night"},
      {"aud_timsroom3_env", "attic by day"},  // the morning after, in the sun
      {"aud_house3_env", "house by day"},
      {"aud_summercastle_env", "summer garden"},
      {"aud_summercastle4_env", "summer garden"},
      {"aud_hall_env", "castle hall"},
      {"aud_hall4_env", "hearth room"},
      {"aud_shore4_env", "seaside"},
      {"aud_caverm_env", "crystal cave"},
      {"aud_lichstronghold_env", "haunted woods"},  // a clearing by night
      {"aud_palaces_env", "haunted"},
      {"aud_ghostforest_env", "haunted woods"},
      {"aud_house_env", "hearth room"},
      {"aud_campfire_env", "hearth"},
  };
  for (const auto& [name, place] : rooms) EXPECT_EQ(AmbiencePlace(name), place) << name;
  for (const std::string_view place : PLACES) {
    SCOPED_TRACE(place);
    const PlaceSound sound = ComposePlace(place, 7, 3);
    EXPECT_FALSE(sound.beds.empty() && sound.happenings.empty());
    for (const Happening& happening : sound.happenings) {
      ASSERT_EQ(happening.variants.size(), 3U);
      EXPECT_NE(happening.variants[0], happening.variants[1]);
      EXPECT_LT(happening.every_from, happening.every_to);  // never at one pace
    }
  }
}

// Over ten minutes a bed grows stronger and calmer, darker and brighter, as weather turns: its minutes are
// not all of one level and colour.
TEST(Ambience, ABedTurnsWithTheWeather) {
  Bed bed({.pace = 1.6, .gain = 0.04, .swell = 0.7, .low_hz = 110, .high_hz = 600}, 4);
  constexpr int MINUTE = 60 * SAMPLE_RATE;
  std::vector<double> levels, crossings;  // of each minute: dB, and how often the sound crosses zero
  for (int part = 0; part < 10; ++part) {
    double power = 0, crossed = 0;
    float last = 0;
    for (int i = 0; i < MINUTE; ++i) {
      const float left = bed.Next()[0];
      power += left * left;
      crossed += (left > 0) != (last > 0);
      last = left;
    }
    levels.push_back(10 * std::log10(power / MINUTE));
    crossings.push_back(crossed);
  }
  // Without the weather, 1.1 dB and 1.22.
  EXPECT_GT(std::ranges::max(levels) - std::ranges::min(levels), 2.5);
  EXPECT_GT(std::ranges::max(crossings) / std::ranges::min(crossings), 1.45);
}

// Over minutes, the calls of a place come at uneven times and never as a copy of an earlier stretch.
TEST_F(MixerTest, AnAmbienceDoesNotComeRound) {
  const auto mixer = Offline();
  mixer->Play(ENV, "assets/levels/common/audio/aud_summercastle_env", true, 0);
  const Stereo heard = Hear(*mixer, 240);
  const std::size_t window = 2 * 20 * SAMPLE_RATE;
  const auto alike = [&](std::size_t a, std::size_t b) {
    double both = 0, first = 0, second = 0;
    for (std::size_t i = 0; i < window; ++i) {
      both += heard[a + i] * heard[b + i];
      first += heard[a + i] * heard[a + i];
      second += heard[b + i] * heard[b + i];
    }
    return both / std::sqrt(first * second);
  };
  // Against every later start, a second apart: a loop of any length would give a copy.
  double most = 0;
  for (std::size_t later = 2 * 25 * SAMPLE_RATE; later + window <= heard.size(); later += 2 * SAMPLE_RATE / 2)
    most = std::max(most, alike(2 * 5 * SAMPLE_RATE, later));
  EXPECT_LT(most, 0.5);
}

// Nor does its fine grain: in the woods, by the sea, in an attic and in a vault, no ten seconds are like any
// later ten, as a call alone in quiet would be like the next call of its kind.
TEST_F(MixerTest, NoStretchOfAPlaceIsLikeALaterOne) {
  for (const char* place : {"aud_grove_env", "aud_shore_env", "aud_timsroom_env", "aud_treasury_env"}) {
    const auto mixer = Offline();
    mixer->Play(ENV, std::string("assets/levels/common/audio/") + place, true, 0);
    const Stereo heard = Hear(*mixer, 300);
    EXPECT_LT(ComesRound(Stereo(heard.begin() + 2 * SAMPLE_RATE, heard.end()), SAMPLE_RATE).most, 0.5)
        << place;
  }
}

}  // namespace
}  // namespace desktop
