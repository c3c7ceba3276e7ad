#include <SDL_mixer.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "desktop/audio/mixer.h"
#include "desktop/audio/synthesis.h"
#include "desktop/content_fixture.h"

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

class MixerTest : public ContentFixture {
 protected:
  std::unique_ptr<Mixer> Open(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, true);
    return Mixer::Open(assets);
  }

  static void AwaitPlaying(Mixer& mixer, int count) {
    for (int tries = 0; tries < 4000 && Mix_Playing(-1) != count; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      mixer.Update(0);
    }
    ASSERT_EQ(Mix_Playing(-1), count);
  }
};

TEST_F(MixerTest, IsAbsentWithoutADevice) { EXPECT_EQ(Open("none"), nullptr); }

TEST_F(MixerTest, PrefersAFileAndFollowsFadesVolumesAndPauses) {
  WriteFile("assets/t/aud_intro_voc.wav", EncodeWav(Samples(SAMPLE_RATE, 100)));
  const auto mixer = Open("dummy");
  mixer->SetVolume(VOICE, 0.5);
  mixer->Play(VOICE, "assets/t/aud_intro_voc", true, 2);
  AwaitPlaying(*mixer, 1);
  mixer->Update(1);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);

  mixer->SetPaused(true);
  mixer->Play(SFX, "assets/t/aud_click", true, 0);
  AwaitPlaying(*mixer, 2);
  EXPECT_TRUE(Mix_Paused(0));
  EXPECT_FALSE(Mix_Paused(1));

  mixer->SetPaused(false);
  mixer->Stop("assets/t/aud_intro_voc", 1);
  mixer->Update(0.25);
  EXPECT_TRUE(Mix_Playing(0) && !Mix_Paused(0));
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 8);
  mixer->Update(0.3);
  EXPECT_FALSE(Mix_Playing(0));
}

// The header claims the whole file, as a real recording of that length would.
TEST_F(MixerTest, ASoundFileBeyondItsSizeGivesWayToTheGamesOwn) {
  constexpr std::uint32_t BYTES = 270 << 20;
  std::string wav = EncodeWav(Samples(16));
  const auto put = [&wav](std::size_t at, std::uint32_t value) { std::memcpy(wav.data() + at, &value, 4); };
  put(4, BYTES - 8);
  put(40, BYTES - 44);
  WriteFile("assets/t/aud_click.wav", wav);
  std::filesystem::resize_file(root.Path() + "/assets/t/aud_click.wav", BYTES);
  const auto mixer = Open("dummy");
  mixer->Play(SFX, "assets/t/aud_click", false, 0);
  AwaitPlaying(*mixer, 1);
  EXPECT_LT(Mix_GetChunk(0)->alen, 1u << 20);
}

}  // namespace
}  // namespace desktop
