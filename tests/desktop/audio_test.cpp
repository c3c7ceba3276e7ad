#include <cmath>

#include "desktop/audio/loudness.h"
#include "desktop/audio/mixer.h"
#include "desktop/audio/score.h"
#include "desktop/audio/sound_files.h"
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

// The largest step from one sample to the next on either side, against what the sound itself does.
[[maybe_unused]] double LargestStep(const Stereo& sound) {
  double step = 0;
  for (std::size_t i = 2; i < sound.size(); ++i)
    step = std::max(step, 1.0 * std::abs(sound[i] - sound[i - 2]));
  return step;
}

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

TEST_F(MixerTest, IsAbsentWithoutADevice) {
  setenv("SDL_AUDIODRIVER", "none", true);
  EXPECT_EQ(Mixer::Open(assets, root.Path()), nullptr);
}

}  // namespace
}  // namespace desktop
