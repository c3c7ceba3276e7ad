#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "desktop/locations.h"
#include "engine/engine.h"
#include "engine/layouts.h"
#include "engine/message_bus.h"
#include "engine/notices.h"
#include "engine/pointer.h"
#include "engine/profile_store.h"
#include "engine/value.h"
#include "game/devtools/bot.h"
#include "game/devtools/cheater.h"
#include "game/devtools/developer_catalogue.h"
#include "game/devtools/quick_menu.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/game.h"
#include "game/kernel/level.h"
#include "support/chapters.h"
#include "support/player.h"
#include "support/saved_game.h"
#include "support/window/child_process.h"
#include "support/window/virtual_desktop.h"
#include "support/window/window_player.h"

namespace play {
namespace {

namespace fs = std::filesystem;

using Keys = std::map<std::string, std::string>;

// The game's assets with the bot's keys added to the project's configuration: the rest are links to the
// game's own files.
class BotAssets {
 public:
  explicit BotAssets(const Keys& keys) {
    root_ = fs::temp_directory_path() /
            ("corvessa-bot-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    const fs::path game = fs::path(desktop::GameRoot()) / "assets";
    fs::create_directories(root_ / "assets");
    fs::create_directory_symlink(fs::path(desktop::GameRoot()) / "node_modules", root_ / "node_modules");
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
      : assets(keys), player((Prepare(options), options), level) {
    watched = {
        Engine().bus.Subscribe<game::BotDeedNotice>([this](const auto& notice) { deeds.push_back(notice); }),
        Engine().bus.Subscribe<game::BotEndNotice>(
            [this](const auto& notice) { outcomes.push_back(notice.outcome); })};
  }

  void Prepare(drive::DriverOptions& options) {
    options.catalogue = &game::DeveloperCatalogue();
    options.facts.developer_build = true;
    options.facts.editor_build = std::getenv("BOT_DUMP") != nullptr;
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
  std::vector<game::BotDeedNotice> deeds;
  std::vector<game::BotOutcome> outcomes;
  std::vector<engine::Subscription> watched;
};

drive::DriverOptions InGrove(const Names& done = {}) { return SavedAfter(CHAPTER_1, done, "rm_grove"); }

// What the bot did that a player would not have: steps it completed, items it handed itself, steps it got
// stuck on, and a run that stayed locked.
std::vector<std::string> Failures(const BotGame& game) {
  std::vector<std::string> failures;
  for (const game::BotDeedNotice& notice : game.deeds) failures.push_back(notice.what);
  for (const game::BotOutcome outcome : game.outcomes) {
    if (outcome == game::BotOutcome::LOCKED) failures.push_back("locked");
  }
  return failures;
}

// Each chapter of the story, from its start, to its hand-over or its credits: the bot does every step itself.
// Screenshots are left out, since the driver would draw each one.
TEST(Bot, PlaysEachChapterToItsEndUnattended) {
  for (const Chapter* chapter : {&CHAPTER_1, &CHAPTER_2, &CHAPTER_3}) {
    SCOPED_TRACE(chapter->level);
    BotGame game({{"bot.start", "1"}, {"bot.speed", "100"}, {"bot.screenshot_steps_wait", "0"}},
                 SavedAfter(*chapter, {}, ""), chapter->level);
    const bool ended = game.RunUntil([&] { return Finished(game.player, *chapter); }, 5000);
    if (std::getenv("BOT_DUMP")) {
      for (const std::string& line : game.Lines("BotLog")) std::cerr << line << '\n';
    }
    ASSERT_TRUE(ended);
    EXPECT_THAT(Failures(game), testing::IsEmpty());
    if (chapter->next_level == "menu") {
      // The credits end the run, and the game quits as a finished one.
      EXPECT_TRUE(game.RunUntil([&] { return game.Engine().QuitRequested(); }, 30));
    } else {
      // The next chapter's bot has started by itself; T stops it, and the game quits as a finished run.
      EXPECT_TRUE(game.RunUntil(
          [&] { return game.player.Level() == chapter->next_level && game.Bot().Running(); }, 30));
      game.Key('T');
    }
    EXPECT_TRUE(game.Engine().QuitRequested());
    EXPECT_EQ(game.Engine().QuitStatus(), 0);
  }
}

// The stuck check fires once the same step has been next N + 2 times in a row; another step between starts
// the count again.
TEST(Bot, TheStuckCheckCountsTheStepsInARow) {
  BotGame game({{"bot.game_prg_repiats_count", "3"}}, InGrove({"clk_map"}));
  game::Bot& bot = game.Bot();
  EXPECT_FALSE(bot.IsStepChainLocked(std::nullopt));
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(bot.IsStepChainLocked("get_torch")) << n;
  EXPECT_FALSE(bot.IsStepChainLocked("get_bagpart1"));
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(bot.IsStepChainLocked("get_torch")) << n;
  EXPECT_TRUE(bot.IsStepChainLocked("get_torch"));
}

// In the menu the bot presses the chapter's key, and plays on in the chapter.
TEST(Bot, AnUnattendedBotInTheMenuStartsTheChapter) {
  BotGame game({{"bot.start", "1"}, {"bot.screenshot_steps_wait", "0"}}, InGrove(), "menu");
  EXPECT_TRUE(game.RunUntil([&] { return game.player.Level() == "level1" && game.Bot().Running(); }, 10));
}

// In a data folder that holds no player at all, the chapter's key still loads the chapter, in its start room,
// and the bot plays it there; nothing of it is saved.
TEST(Bot, AnUnattendedBotWithoutAProfilePlaysTheChapterAllTheSame) {
  BotGame game({{"bot.start", "1"}, {"bot.speed", "100"}, {"bot.screenshot_steps_wait", "0"}}, {}, "menu");
  ASSERT_TRUE(game.RunUntil([&] { return game.player.Level() == "level1" && game.Bot().Running(); }, 10));
  EXPECT_EQ(game.player.Room(), "rm_grove");
  EXPECT_THAT(game.Lines("Save doesn't exist"), testing::SizeIs(1));
  const auto done = [&] {
    const engine::Value steps = game.player.Drive().Profile().Get("progress").Get("std");
    return std::ranges::count_if(steps.Fields(),
                                 [](const auto& step) { return step.second.Get("done").IsSet(); });
  };
  EXPECT_TRUE(game.RunUntil([&] { return done() >= 3; }, 120)) << done();
  EXPECT_THAT(Failures(game), testing::IsEmpty());
  EXPECT_FALSE(game.Engine().QuitRequested());
  EXPECT_TRUE(game.Engine().profiles.List().empty());
}

// An absent key, or a number that is not one, keeps the default; a flag is true for "true" alone.
TEST(Bot, SettingsReadTheConfigurationAndKeepDefaultsForWhatIsNotThere) {
  const Keys keys = {{"bot.step_wait", "0"},         {"bot.speed", "fast"},
                     {"bot.allow_skip", "false"},    {"bot.hint_on_step", "yes"},
                     {"bot.no_hint_skip", "true"},   {"bot.start", "2"},
                     {"bot.clicks_before_stop", "9"}};
  const game::BotSettings read = game::BotSettings::Read([&](std::string_view key) {
    const auto found = keys.find(std::string(key));
    return found == keys.end() ? std::string() : found->second;
  });
  EXPECT_EQ(read.step_wait, 0);
  EXPECT_EQ(read.speed, 5);
  EXPECT_FALSE(read.allow_skip);
  EXPECT_FALSE(read.hint_on_step);
  EXPECT_TRUE(read.no_hint_skip);
  EXPECT_EQ(read.start, 2);
  EXPECT_EQ(read.clicks_before_stop, 9);
  EXPECT_EQ(read.progress_repeats, 50);
  EXPECT_EQ(read.game_lock_check_max, 100);
}

// A step that the bot cannot do, with completion forbidden: the run stops with the give-up line, an
// unattended game quits with a failure, and T starts a bot that stopped itself again.
TEST(Bot, AStuckRunGivesUpAndAnUnattendedOneQuitsWithAFailure) {
  const Keys stuck = {{"bot.allow_skip", "false"},
                      {"bot.clicker.get_torch", "hold"},
                      {"bot.game_prg_repiats_count", "3"},
                      {"bot.all_objs_touch", "0"}};
  Keys unattended = stuck;
  unattended["bot.start"] = "1";
  BotGame alone(unattended, InGrove({"clk_map"}));
  alone.RunUntil([] { return false; }, 30);
  EXPECT_TRUE(alone.Engine().QuitRequested());
  EXPECT_EQ(alone.Engine().QuitStatus(), 1);
  EXPECT_THAT(alone.outcomes, testing::ElementsAre(game::BotOutcome::GAVE_UP));
  EXPECT_THAT(alone.Lines("BotLog: "), testing::Contains(testing::HasSubstr("could not do 'get_torch'")));
  EXPECT_EQ(alone.Lines("ExecuteActionHandler from config >> get_torch").size(), 1u);

  BotGame watched(stuck, InGrove({"clk_map"}));
  watched.Key('T');
  EXPECT_TRUE(watched.RunUntil([&] { return !watched.Bot().Running(); }, 30));
  EXPECT_FALSE(watched.Engine().QuitRequested());
  watched.Key('T');
  EXPECT_TRUE(watched.Bot().Running());
}

// A level switch in the middle of a run leaves the engine as it was, and the next level's bot answers T.
TEST(Bot, ALevelSwitchDuringARunPutsTheEngineBack) {
  BotGame game({{"bot.all_objs_touch", "0"}}, InGrove({"clk_map"}));
  game.Key('T');
  ASSERT_TRUE(game.Bot().Running());
  EXPECT_FALSE(game.Engine().pointer.ScriptDrags());
  EXPECT_EQ(game.Engine().TimeScale(), 5);
  game.Key(engine::KEY_F1);  // the level key that starts chapter 1 again
  game.player.Wait(3);
  EXPECT_EQ(game.player.Level(), "level1");
  EXPECT_FALSE(game.Bot().Running());
  EXPECT_TRUE(game.Engine().pointer.ScriptDrags());
  EXPECT_TRUE(game.Engine().pointer.DropRefusal());
  EXPECT_EQ(game.Engine().TimeScale(), 1);
  game.Key('T');
  EXPECT_TRUE(game.Bot().Running());
  game.Key('T');
  EXPECT_FALSE(game.Bot().Running());
  EXPECT_EQ(game.Engine().TimeScale(), 1);
}

// With a zoom zone open and an item's close-up as the target, the zone closes and the close-up opens.
TEST(Bot, AZoneGivesWayToTheCloseUpThatTheNextStepNeeds) {
  BotGame game({{"bot.all_objs_touch", "0"}}, SavedBefore(CHAPTER_1, "use_flint", "rm_grove"));
  game.player.Settle();
  for (const std::string& gate : game.player.Find("rm_grove", "gzz_grove_")) {
    if (game.player.CanPress(gate)) {
      game.player.Click(gate);
      break;
    }
  }
  game.player.Settle();
  ASSERT_FALSE(game.player.Zones().empty());
  game.Key('T');
  EXPECT_TRUE(
      game.RunUntil([&] { return game.Level().interface.GetCurrentInv() == "deploy_inv_torch"; }, 20));
  EXPECT_THAT(game.Lines("spr_int_deploy_inv_close"), testing::IsEmpty());
}

// The sound overlay lists what finished in a close-up, newest first; the script line writes its last row.
TEST(Bot, TheSoundOverlayListsStepsDoneInACloseUp) {
  BotGame game({{"bot.all_objs_touch", "0"}, {"bot.screenshot_steps_wait", "0"}},
               SavedBefore(CHAPTER_1, "use_flint", "rm_grove"));
  game.player.Settle();
  EXPECT_EQ(game.Cheater().Quick().Line("ActionsDone", 1), "2_1");
  game.Key('T');
  ASSERT_TRUE(game.RunUntil([&] { return game.player.Done("use_flint"); }, 30));
  game.player.Wait(2);
  EXPECT_EQ(game.Cheater().Quick().Line("ActionsDone", 1), "use_flint");
  EXPECT_EQ(game.Cheater().Quick().Line("ActionsDone", 2), "2_1");
  for (const std::string text : {"first", "second"}) {
    (*game.Engine().layouts.ReadScript("cheater.BbtPrg('" + text + "')"))("ted_cheater_execute");
  }
  EXPECT_EQ(game.Cheater().Quick().Line("UsePlace", 1), "second");
}

// With the hint on each step, the bot presses it once for a place and its next step, with a screenshot.
TEST(Bot, TheHintIsPressedOncePerPlaceAndStep) {
  BotGame game({{"bot.hint_on_step", "true"},
                {"bot.hint_screenshot_time", "0"},
                {"bot.screenshot_steps_wait", "0"},
                {"bot.clicker.get_torch", "hold"},
                {"bot.all_objs_touch", "0"}},
               InGrove({"clk_map"}));
  game.player.Settle();
  int shots = 0;
  const auto listening =
      game.Engine().bus.Subscribe<engine::ScreenshotSavedNotice>([&](const auto&) { ++shots; });
  game.Key('T');
  game.player.Wait(10);
  EXPECT_EQ(shots, 1);
  EXPECT_TRUE(game.Bot().Running());
}

// An object with nothing to probe: the point search leaves it alone, and the clicks go on.
TEST(Bot, TheClickablePointSearchSkipsAnObjectWithoutArea) {
  BotGame game({}, InGrove({"clk_map"}));
  game.player.Settle();
  int presses = 0;
  game.Level()
      .scene.Create(engine::Kind::GROUP, "spr_bot_speck", "rm_grove")
      .SetPos({500, 300})
      .SetInput(true)
      .OnPress([&] { ++presses; });
  for (int n = 0; n < 6; ++n) EXPECT_TRUE(game.Bot().TryObjClick("spr_bot_speck")) << n;
  EXPECT_FALSE(game.Bot().TryObjClick("spr_bot_speck"));
  game.player.Wait(0.1);
  EXPECT_FALSE(game.player.Exists("bot_cache_obj"));
  EXPECT_GE(presses, 1);
}

// The developer build's own executable, from the menu: unattended and stuck, it quits with a failure, and its
// window has saved the screen as it stopped.
TEST(RealWindow, AStuckUnattendedBotEndsTheGameWithAFailure) {
  const desktop::TemporaryDir data_dir;
  {
    drive::DriverOptions options = InGrove({"clk_map"});
    options.data_dir = data_dir.Path();
    Player saver(options, "level1");
    saver.Wait(2);
    ASSERT_TRUE(saver.Drive().Quit());
  }
  // The chapter's key starts the chapter afresh; the bot is held at its first step that a click does.
  const BotAssets assets({{"bot.start", "1"},
                          {"bot.speed", "20"},
                          {"bot.allow_skip", "false"},
                          {"bot.clicker.clk_map", "hold"},
                          {"bot.game_prg_repiats_count", "3"},
                          {"bot.all_objs_touch", "0"}});
  VirtualDesktop desktop;
  setenv("CORVESSA_ROOT", assets.Root().c_str(), true);
  ChildProcess game(GameCommand(data_dir.Path()));
  unsetenv("CORVESSA_ROOT");
  for (int glance = 0; glance < 600 && game.Running(); ++glance) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_FALSE(game.Running()) << "the bot did not end the game";
  EXPECT_EQ(game.Wait(), 1);
  EXPECT_TRUE(fs::exists(fs::path(data_dir.Path()) / "screenshots" / "shot_1.png"));
}

}  // namespace
}  // namespace play
