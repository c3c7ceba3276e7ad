// Headless play only asks whether a picture exists. This writes every one out, as drawing it would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "desktop/locations.h"
#include "engine/files.h"
#include "engine/frame_costs.h"
#include "engine/pictures.h"
#include "game/kernel/object_names.h"
#include "game/rules/sandbox.h"
#include "support/chapters.h"
#include "support/player.h"

namespace play {
namespace {

TEST(Content, EveryNamedPictureCanBeWrittenOut) {
  namespace fs = std::filesystem;
  const std::regex named(R"re(<(?:picture|pose) name="([\w/]+)")re");
  const fs::path root = desktop::GameRoot();
  Player player(drive::DriverOptions{});
  int pictures = 0;
  for (const auto& file : fs::recursive_directory_iterator(root / "assets")) {
    if (file.path().filename() != "pictures.xml") continue;
    const std::string recipes = *engine::ReadFile(file.path());
    const fs::path folder = file.path().parent_path().lexically_relative(root);
    for (std::sregex_iterator match(recipes.begin(), recipes.end(), named), end; match != end; ++match) {
      player.Drive().GetEngine().pictures.Source(folder / (*match)[1].str());
      ++pictures;
    }
  }
  EXPECT_GT(pictures, 0);
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

// A chapter's load measures every picture that it places from the head of its recipe: the thread that loads
// it reads no picture's body, and a thread of the pictures' own finds what is broken in them.
TEST(Content, AChapterLoadsWithoutReadingAPictureOnItsOwnThread) {
  for (const Chapter* chapter : Chapters()) {
    const engine::FrameCosts costs;
    Player player(drive::DriverOptions{}, chapter->level);
    EXPECT_EQ(costs.Count(engine::Cost::RECIPE), 0) << chapter->level;
    EXPECT_GT(costs.Count(engine::Cost::LAYOUT), 0) << chapter->level;
    EXPECT_THAT(player.Misses(), testing::IsEmpty()) << chapter->level;
  }
}

// The map's notes and the hint's "go to" name a room by its "pop_" text.
TEST(Content, EveryStoryRoomHasTheNameThatTheMapAndTheHintShow) {
  const std::vector<std::string> keys =
      game::TextKeys(std::regex(R"re(^(pop_\w+) = )re", std::regex::multiline));
  const std::set<std::string> names(keys.begin(), keys.end());
  for (const Chapter* chapter : Chapters()) {
    for (const game::GraphRow& row : chapter->graph) {
      if (row.room.starts_with("rm_") || row.room.starts_with("ho_") || row.room.starts_with("mg_")) {
        EXPECT_TRUE(names.contains("pop_" + game::GetObjectName(row.room))) << row.room;
      }
    }
  }
}

}  // namespace
}  // namespace play
