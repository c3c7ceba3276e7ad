// An engine on a scratch folder, whose content a test writes itself.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/pictures.h"
#include "engine/scene.h"

namespace engine {

class ScratchFolderTest : public testing::Test {
 protected:
  ScratchFolderTest() { mkdtemp(root.data()); }
  ~ScratchFolderTest() override { std::filesystem::remove_all(root); }

  std::string Path(const std::string& path) const { return root + "/" + path; }

  // Whole at once, as the pictures' own thread may be reading the file that a test writes anew.
  void Write(const std::string& path, std::string_view content) const {
    std::filesystem::create_directories(std::filesystem::path(Path(path)).parent_path());
    const std::string part = Path(path) + ".part";
    std::ofstream(part, std::ios::binary) << content;
    std::filesystem::rename(part, Path(path));
  }

  std::string root = testing::TempDir() + "corvessa-XXXXXX";
};

class EngineFixture : public ScratchFolderTest {
 protected:
  EngineFixture() {
    Write("icons.json", R"({"icons": {"log": {"body": "<path fill=\"currentColor\" d=\"M1 1h9z\"/>"},
                                      "body": {"body": "<path d=\"M2 2h9z\"/>"}}})");
    Write("assets/palette.xml", R"(<palette><paint name="wood" light="#ff0000" dark="#321"/>
                                   <paint name="steel" light="#eee" dark="#567"/></palette>)");
    Write("assets/motions.xml",
          R"(<motions><motion name="saw"><move track="alpha" keys="0 0; 0.5 1; 1 0"/></motion></motions>)");
    Restart();
  }

  void Restart(EngineSetup setup = {}) {
    setup.asset_root = root;
    setup.icon_file = Path("icons.json");
    setup.data_dir = Path("data");
    engine.emplace(std::move(setup));
  }

  void Wait(double seconds) {
    for (int i = 0; i < std::lround(seconds / Engine::STEP); ++i) engine->Tick();
  }

  Object At(std::string name) { return engine->scene[std::move(name)]; }
  // With what the pictures' thread has found in the recipes measured so far.
  std::vector<std::string> Misses() const {
    engine->pictures.AwaitChecks();
    return engine->log.Misses();
  }

  std::optional<Engine> engine;
};

}  // namespace engine
