#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "desktop/audio/score.h"
#include "desktop/locations.h"
#include "engine/assets.h"
#include "engine/format.h"
#include "game/services/playlist_tables.h"

namespace play {
namespace {

// The music that the rooms, scenes and menus ask for by name.
constexpr const char* STORY_PIECES[] = {"aud_main_theme_mus", "aud_quietly1_mus", "aud_quietly1_low_mus",
                                        "aud_danger1_mus",    "aud_danger2_mus",  "aud_danger3_mus",
                                        "aud_tention1_mus",   "aud_tention2_mus", "aud_tention3_mus",
                                        "aud_tention4_mus",   "aud_tragedy_mus",  "aud_mg_mus",
                                        "aud_ho_mus"};

TEST(Music, EveryPieceIsWrittenAndLastsAsLongAsThePlaylistWaits) {
  std::vector<std::string> paths;
  for (const char* piece : STORY_PIECES)
    paths.push_back(engine::Format("assets/levels/common/audio/{}", piece));
  for (int track = 1; track <= game::PlaylistPoolSize("levelscr"); ++track)
    paths.push_back(engine::Format("assets/levels/common/audio/mus_env/aud_track{}_mus_env", track));

  const std::string root = desktop::GameRoot();
  const engine::Assets assets(root, desktop::IconFile(root));
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const std::optional<std::string> text = assets.Read(path + ".score");
    ASSERT_TRUE(text);
    const desktop::Score score = desktop::ReadScore(*text, 1);
    EXPECT_GT(score.Seconds(), 30);
    EXPECT_FALSE(score.once);
    if (path.ends_with("main_theme_mus")) continue;  // it loops for as long as the menu is open
    const std::optional<double> waits = game::PieceLength(path);
    ASSERT_TRUE(waits);
    EXPECT_NEAR(*waits, score.Seconds(), 0.01);
  }
}

// The scenes' sounds too: a fault in any written piece would leave it to the synthesiser.
TEST(Music, EveryScoreReads) {
  const std::string root = desktop::GameRoot();
  const engine::Assets assets(root, desktop::IconFile(root));
  int scores = 0;
  for (const char* folder : {"assets/levels/common", "assets/levels/common/audio",
                             "assets/levels/common/audio/mus_env", "assets/levels/common/audio/cues"}) {
    for (const std::string& path : assets.List(folder)) {
      if (!path.ends_with(".score")) continue;
      SCOPED_TRACE(path);
      ++scores;
      EXPECT_NO_THROW(desktop::ReadScore(*assets.Read(path), 1));
    }
  }
  EXPECT_GE(scores, 60);
}

}  // namespace
}  // namespace play
