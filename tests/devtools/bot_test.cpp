#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "desktop/locations.h"
#include "engine/engine.h"
#include "engine/notices.h"
#include "engine/pointer.h"
#include "engine/value.h"
#include "game/devtools/bot.h"
#include "game/devtools/cheater.h"
#include "game/devtools/developer_catalogue.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/game.h"
#include "game/kernel/level.h"
#include "support/chapters.h"
#include "support/player.h"
#include "support/saved_game.h"

namespace play {
namespace {

namespace fs = std::filesystem;

using Keys = std::map<std::string, std::string>;

// The game's assets with the bot's keys added to the project's configuration: the rest are links to the
// game's own files.
class BotAssets {
 public:
  explicit BotAssets(const Keys& keys) {
    root_ = fs::temp_directory_path() / ("corvessa-bot-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(counter_++));
    const fs::path game = fs::path(desktop::GameRoot()) / "assets";
    fs::create_directories(root_ / "assets");
    for (const auto& entry : fs::directory_iterator(game)) {
      if (entry.path().filename() != "project.json")
        fs::create_directory_symlink(entry.path(), root_ / "assets" / entry.path().filename());
    }
    std::ifstream in(game / "project.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Value config = engine::Value::FromJson(text).value_or(engine::Value());
    for (const auto& [key, value] : keys) config[key] = value;
    std::ofstream(root_ / "assets" / "project.json") << config.ToJson();
  }
  ~BotAssets() {
    std::error_code error;
    fs::remove_all(root_, error);
  }
  std::string Root() const { return root_.string(); }

 private:
  static inline int counter_ = 0;
  fs::path root_;
};

struct BotGame {
  BotGame(const Keys& keys, drive::DriverOptions options, const std::string& level = "level1")
      : assets(keys), player((Prepare(options), options), level) {}

  void Prepare(drive::DriverOptions& options) {
    options.catalogue = &game::DeveloperCatalogue();
    options.facts.developer_build = true;
    options.asset_root = assets.Root();
    options.log_sink = [this](std::string_view line) { log.emplace_back(line); };
  }
  game::Level& Level() { return *player.Drive().GetGame().RunningLevel(); }
  game::Cheater& Cheater() { return *static_cast<game::Cheater*>(Level().interface.Cheater()); }
  game::Bot& Bot() { return Cheater().GetBot(); }
  engine::Engine& Engine() { return player.Drive().GetEngine(); }
  void Key(int code) {
    player.Drive().Key(code);
    player.Wait(0.1);
  }
  std::vector<std::string> Lines(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& line : log) {
      if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
  }
  // Plays on until the condition holds or the game has asked to quit.
  bool RunUntil(const std::function<bool()>& condition, double seconds) {
    for (double waited = 0; waited < seconds; waited += 1) {
      if (condition() || Engine().QuitRequested()) return condition();
      player.Wait(1);
    }
    return condition();
  }

  BotAssets assets;
  std::vector<std::string> log;
  Player player;
};

drive::DriverOptions InGrove(const Names& done = {}) { return SavedAfter(CHAPTER_1, done, "rm_grove"); }

// What the bot says when it did not play a step itself: it completed it, gave the player an item, or got
// stuck.
std::vector<std::string> Failures(const BotGame& game) {
  std::vector<std::string> failures;
  for (const std::string text : {"BotStepSkip", "BotInvObjShow", "залип", "BOT_GAME_LOCK_CHECK_MAX"}) {
    for (const std::string& line : game.Lines(text)) failures.push_back(line);
  }
  return failures;
}

TEST(Bot, PlaysChapterOneToItsHandOverUnattended) {
  BotGame game({{"bot.start", "1"}, {"bot.speed", "100"}}, InGrove());
  const bool handed_over = game.RunUntil([&] { return game.player.Level() != "level1"; }, 3000);
  EXPECT_TRUE(handed_over);
  EXPECT_THAT(Failures(game), testing::IsEmpty());
  for (const std::string& line : game.Lines("BotLog")) std::cerr << line << '\n';
}

}  // namespace
}  // namespace play
