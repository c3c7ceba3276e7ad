#include <gtest/gtest.h>

#include "game/devtools/cheater_ios.h"
#include "game/devtools/developer_catalogue.h"
#include "game/kernel/game.h"
#include "game/kernel/level.h"
#include "game/kernel/profile.h"
#include "support/chapters.h"
#include "support/player.h"
#include "support/saved_game.h"

namespace play {
namespace {

// Nothing in the game loads the panel: the test does, on a tablet.
TEST(CheaterIos, StepsOnSearchesTheOpenStepsAndWinsTheGame) {
  drive::DriverOptions options = SavedAfter(CHAPTER_1, {"clk_map"}, "rm_grove");
  options.catalogue = &game::DeveloperCatalogue();
  options.facts.developer_build = true;
  options.facts.device = engine::Device::IOS;
  options.facts.tablet = true;
  Player player(options, "level1");
  player.Wait(2);
  game::Level& level = *player.Drive().GetGame().RunningLevel();
  game::CheaterIos panel(level);
  panel.Init();

  panel.CheIosCheater("next");
  EXPECT_TRUE(player.Done("get_torch"));

  panel.CheIosCheater("progress");
  EXPECT_TRUE(player.Drive().Object("obj_dialog_cheater_list_full").Get("visible").IsSet());
  // The two finds and their two uses.
  for (const char c : std::string("bagpart")) panel.CheIosButtonTap(c);
  EXPECT_EQ(player.Drive().Object("txt_dialog_cheater_result").Get("text").Text(), "Found: 4");
  for (int i = 0; i < 20; ++i) panel.CheIosButtonTap('x');
  EXPECT_EQ(panel.SearchText().size(), 15u);
  EXPECT_EQ(player.Drive().Object("txt_dialog_cheater_result").Get("text").Text(), "Not Found");

  // A press on an open row executes every open step up to it, then closes the list.
  panel.CheIosClk();
  panel.CheIosCheater("progress");
  const int place = panel.CheIosProgressFindPlace() + 2;
  player.Click("spr_dialog_cheater_progress_" + std::to_string(place));
  EXPECT_EQ(panel.CheIosProgressFindPlace(), place + 1);
  EXPECT_FALSE(player.Drive().Object("obj_dialog_cheater_list_full").Get("visible").IsSet());

  panel.CheIosCheater("finish");
  EXPECT_TRUE(level.profile.GetChapter(game::ProgressType::STD).gamewin);
  EXPECT_TRUE(level.profile.GetChapter(game::ProgressType::EXT).gamewin);
}

}  // namespace
}  // namespace play
