// What the bonus chapter's pictures must not do, for the renderer to draw them as written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "desktop/locations.h"
#include "engine/files.h"

namespace play {
namespace {

// A paint runs from the top of a shape's box to its bottom. A single level stroke has a box without height,
// so a paint on it draws nothing: a ladder's rungs, a rod or a gilt band would simply be missing.
TEST(LevelextPictures, NoLevelLineIsStrokedWithAPaint) {
  namespace fs = std::filesystem;
  const std::string number = R"((?:\{[^}]*\}|-?[\d.]+))";
  const std::regex level_line("<path d=\"M\\s*" + number + "[\\s,]*" + number + "\\s*H\\s*" + number +
                              "\"[^>]*stroke=\"url\\(#");
  const fs::path folder = fs::path(desktop::GameRoot()) / "assets/levels/levelext";
  int files = 0;
  for (const auto& file : fs::recursive_directory_iterator(folder)) {
    if (file.path().filename() != "pictures.xml") continue;
    ++files;
    const std::string recipes = *engine::ReadFile(file.path());
    for (std::sregex_iterator match(recipes.begin(), recipes.end(), level_line), end; match != end; ++match)
      ADD_FAILURE() << file.path().lexically_relative(folder).string() << ": " << match->str();
  }
  EXPECT_GT(files, 10);
}

}  // namespace
}  // namespace play
