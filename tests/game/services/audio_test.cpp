#include "game/services/audio.h"

#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/random.h"

#include "game/rules/sandbox.h"
#include "game/services/playlist_tables.h"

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

// In the frozen grove the playlist draws chapter 1's winter tracks, each once before any comes again.
TEST_F(AudioTest, ThePlaylistPlaysTheRoomsTracksEachOnceBeforeAnyComesAgain) {
  for (int i = 0; i < 40; ++i) audio.PlayMusEnv();
  const Names tracks = Tracks();
  EXPECT_EQ(std::ranges::adjacent_find(tracks), tracks.end());
  const std::size_t fitting = TracksFor("level1", "rm_grove").size();
  ASSERT_GE(fitting, 3U);
  EXPECT_EQ(std::set(tracks.begin(), tracks.end()).size(), fitting);
  for (std::size_t round = 0; round + fitting <= tracks.size(); round += fitting)
    EXPECT_EQ(std::set(tracks.begin() + round, tracks.begin() + round + fitting).size(), fitting) << round;
}

// From a cold start some of the room's tracks are still being rendered: the playlist plays one that is
// ready rather than wait in silence for another.
TEST(Playlist, PlaysATrackThatIsReadyBeforeOnesStillBeingMade) {
  const std::vector<int> fitting = TracksFor("level1", "rm_grove");
  ASSERT_GE(fitting.size(), 3U);
  for (const int ready : fitting) {
    Sandbox game;
    drive::RecordingAudio& heard = game.Drive().Audio();
    for (const int track : fitting)
      if (track != ready) heard.unready.push_back(Format("aud_track{}_mus_env", track));
    game.Modules().audio.PlayMusEnv();
    EXPECT_EQ(heard.TimesPlayed(Format("aud_track{}_mus_env", ready)), 1);
  }
}

// Which tracks are ready depends on the machine: the draws of the playlist take nothing from the game's
// random numbers, so that the game's course for a seed is the same wherever it is played.
TEST_F(AudioTest, ThePlaylistsDrawsLeaveTheGamesRandomNumbersAlone) {
  engine::Random& random = game.Drive().GetEngine().random;
  engine::Random untouched = random;
  heard.played.clear();
  heard.unready.push_back(Format("aud_track{}_mus_env", 1));
  for (int i = 0; i < 5; ++i) audio.PlayMusEnv();
  ASSERT_EQ(Tracks().size(), 5U);
  EXPECT_EQ(random.Unit(), untouched.Unit());
}

TEST(PlaylistTables, EachRoomHasTheTracksOfItsSeasonAndPlace) {
  using Tracks = std::vector<int>;
  const std::tuple<const char*, const char*, Tracks> rooms[] = {
      {"level1", "rm_grove", {1, 2, 3, 6}},
      {"level1", "rm_summercastle", {5, 8}},
      {"level1", "rm_caverm", {4, 7}},
      {"level3", "rm_stonehall", {4, 7, 9}},
      {"level3", "rm_forestglade", {5, 8, 10}},
      {"level2", "rm_house", {5, 8}},  // Tim's house stands in the summer village
      {"level2", "rm_timsroom", {4, 7}},
      {"level3", "rm_house3", {5, 8, 10}},
      {"level3", "rm_centralhall", {4, 7, 9}},
      {"levelext", "rm_summercastle4", {5, 8, 10, 11}},
      {"level2", "rm_somewhere", {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const auto& [level, room, tracks] : rooms) EXPECT_EQ(TracksFor(level, room), tracks) << room;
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
