#include "game/services/audio.h"

#include <gmock/gmock.h>

#include "game/rules/sandbox.h"

namespace game {
namespace {

using engine::SoundChannel;

class AudioTest : public testing::Test {
 protected:
  Names Tracks() const {
    Names tracks;
    for (const auto& sound : heard.played) {
      if (Contains(sound.path, "aud_track")) tracks.push_back(sound.path);
    }
    return tracks;
  }

  Sandbox game;
  Audio& audio = game.Modules().audio;
  drive::RecordingAudio& heard = game.Drive().Audio();
};

TEST_F(AudioTest, AmbienceThatIsStillWantedIsNotRestarted) {
  audio.EnvPlay({"wind_env", "crows_env"});
  audio.EnvPlay({"wind_env", "fire_env"});
  EXPECT_EQ(heard.TimesPlayed("wind_env"), 1);
  EXPECT_TRUE(heard.IsLooping("wind_env"));
  EXPECT_TRUE(heard.IsLooping("fire_env"));
  EXPECT_FALSE(heard.IsLooping("crows_env"));
}

TEST_F(AudioTest, ThePlaylistNeverRepeatsATrackAtOnce) {
  for (int i = 0; i < 100; ++i) audio.PlayMusEnv();
  const Names tracks = Tracks();
  EXPECT_EQ(std::ranges::adjacent_find(tracks), tracks.end());
  EXPECT_EQ(std::set(tracks.begin(), tracks.end()).size(), 8);
}

TEST_F(AudioTest, AThemeRepeatsAPieceGivesWayAndMusicPausesThePlaylist) {
  heard.played.clear();
  audio.PlayMusEnv("common/audio/aud_ho_mus", true);
  game.Wait(76);
  EXPECT_EQ(heard.TimesPlayed("aud_ho_mus"), 2);

  audio.PlayMusEnv("common/audio/aud_danger2_mus");
  audio.PlayAudio(Channel::MUS, Audio::MUSIC_TEST_SOUND, true);
  game.Wait(41);
  EXPECT_EQ(Tracks().size(), 1);

  audio.PlayMusEnv("common/audio/aud_danger2_mus");
  audio.PlayAudio(Channel::MUS, "common/audio/aud_main_theme_mus");
  game.Wait(41);
  EXPECT_EQ(Tracks().size(), 1);
}

TEST_F(AudioTest, SpeechLowersTheMusicAndThePlayersVolumesComeBack) {
  using Volumes = std::array<double, 3>;  // voice, music, ambience
  engine::Engine& engine = game.Drive().GetEngine();
  const auto volumes = [&] {
    return Volumes{engine.Volume(SoundChannel::VOICE), engine.Volume(SoundChannel::SOUNDTRACK),
                   engine.Volume(SoundChannel::ENV)};
  };
  const std::pair<Volumes, Volumes> cases[] = {
      {{1, 0.8, 1}, {0.7, 0.2, 0.6}}, {{1, 0.5, 0.05}, {0.8, 0.3, 0.05}}, {{1, 0.1, 1}, {1, 0.1, 1}}};
  for (const auto& [own, lowered] : cases) {
    engine.SetVolume(SoundChannel::VOICE, own[0]);
    engine.SetVolume(SoundChannel::SOUNDTRACK, own[1]);
    engine.SetVolume(SoundChannel::ENV, own[2]);
    audio.VolumeFadingOn();
    audio.VolumeFadingOn();
    EXPECT_EQ(volumes(), lowered);
    audio.VolumeFadingOff();
    EXPECT_EQ(volumes(), own);
  }
}

}  // namespace
}  // namespace game
