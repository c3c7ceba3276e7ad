// Headless play only asks whether a picture exists. This writes every one out, as drawing it would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "desktop/locations.h"
#include "engine/files.h"
#include "engine/pictures.h"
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

}  // namespace
}  // namespace play
