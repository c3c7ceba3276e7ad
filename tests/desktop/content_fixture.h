// A scratch asset folder with a few plain pictures.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "desktop/locations.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/pictures.h"

namespace desktop {

// Gives a test its own content root on disk, with assets and pictures already built over it when
// the test body starts.
class ContentFixture : public testing::Test {
 protected:
  void WriteFile(const std::string& path, std::string_view bytes) const {
    const std::filesystem::path file = root.Path() + "/" + path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  std::string RootWithPictures() const {
    WriteFile("assets/t/pictures.xml", R"(<pictures>
      <picture name="white" size="40 40"><rect width="40" height="40" fill="#fff"/></picture>
      <picture name="flag" size="40 20">
        <rect width="20" height="20" fill="#f00"/><rect x="20" width="20" height="20" fill="#00f"/>
      </picture>
      <picture name="disc" size="60 60"><circle cx="30" cy="30" r="28" fill="#4c8" opacity="0.8"/></picture>
      <picture name="frame" size="30 30">
        <rect width="30" height="30" fill="#f00"/><rect x="5" y="5" width="20" height="20" fill="#00f"/>
      </picture>
    </pictures>)");
    // WriteFile has just made the assets folder, so the palette is copied into it under its own
    // name; without that folder, the copy would become a file called assets.
    std::filesystem::copy(GameRoot() + "/assets/palette.xml", root.Path() + "/assets");
    return root.Path();
  }

  // Members are initialised in this order: RootWithPictures fills root while assets is being
  // built, and pictures takes both assets and log, so root must stay first.
  TemporaryDir root;
  engine::Log log{[](std::string_view) {}};
  engine::Assets assets{RootWithPictures(), IconFile(GameRoot())};
  engine::Pictures pictures{assets, log};
};

}  // namespace desktop
