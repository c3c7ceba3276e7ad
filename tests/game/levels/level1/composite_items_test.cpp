#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using testing::Contains;
using testing::Not;

bool BadgeIsLit(Player& player, const std::string& item) {
  return player.Drive().Object("spr_" + item + "_plus").Get("res").Text()->ends_with("/plus");
}

TEST(CompositeItems, ClosingAFinishedCloseUpHandsOutItsResultAndItsBadgeGoesFirst) {
  Player player(SavedBefore(CHAPTER_1, "use_bullet", "rm_shore"), "level1");
  DoStep(player, "use_bullet");
  EXPECT_TRUE(player.Sees("spr_mortar_plus"));
  GoTo(player, "rm_shore");
  EXPECT_THAT(player.Inventory(), Contains("inv_mortar")) << "it is not cocked yet";

  player.Restart();
  DoStep(player, "clk_mortar");
  EXPECT_FALSE(player.Sees("spr_mortar_plus"));
  GoTo(player, "rm_shore");
  EXPECT_THAT(player.Inventory(), Contains("inv_chargedmortar").Times(1));
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_mortar")));
}

// Loaded, the mortar wants no more parts: a wrong item on it, and a press on it, say that its hammer is left.
TEST(CompositeItems, ALoadedMortarSaysItsHammerIsWhatIsLeft) {
  Player player(SavedBefore(CHAPTER_1, "use_bullet", "rm_shore"), "level1");
  DoStep(player, "use_bullet");
  const auto remark = [&player] { return player.Drive().Object("txt_int_blackbartext").Get("text").Text(); };
  ShowItem(player, "inv_ring");
  player.Drag("inv_ring", "obj_mortar_loaded");
  player.Settle();
  EXPECT_EQ(remark(), "bbt_mortar_loaded");
  EXPECT_THAT(player.Inventory(), Contains("inv_ring"));
  player.Click("obj_int_blackbartext_transpanent");
  player.Click("obj_mortar_loaded");
  player.Settle();
  EXPECT_EQ(remark(), "bbt_mortar_loaded");
  player.Click("obj_int_blackbartext_transpanent");

  // Brought to the rocks as it is, it says so again, and comes back.
  Approach(player, "use_chargedmortar");
  ShowItem(player, "inv_mortar");
  player.Drag("inv_mortar", "obj_caveentrance_use_chargedmortar");
  player.Settle();
  EXPECT_EQ(remark(), "bbt_caveentrance_mortar_unready");
  EXPECT_THAT(player.Inventory(), Contains("inv_mortar"));
  DoStep(player, "clk_mortar");
  EXPECT_FALSE(player.Exists("obj_mortar_loaded"));
}

TEST(CompositeItems, TheBadgeIsLitWhileAPartInHandFits) {
  Player player(SavedAfter(CHAPTER_1, {"see_second_floor"}, "rm_hall"), "level1");
  EXPECT_FALSE(BadgeIsLit(player, "magicamulet"));
  const std::pair<const char*, bool> lit_after[] = {
      {"get_firesymbol", true}, {"use_firesymbol", false}, {"get_watersymbol", true}};
  for (const auto& [step, lit] : lit_after) {
    DoStep(player, step);
    EXPECT_EQ(BadgeIsLit(player, "magicamulet"), lit) << step;
    player.Restart();
    EXPECT_EQ(BadgeIsLit(player, "magicamulet"), lit) << step << ", loaded";
  }
}

// The badge goes as the last part leaves the hand, not once its placing has played out.
TEST(CompositeItems, TheBadgeGoesAsTheLastPartGoesIn) {
  Player player(SavedAfter(CHAPTER_1, {"get_flint", "get_torch"}, "rm_grove"), "level1");
  Approach(player, "use_flint");
  ShowItem(player, "inv_flint");
  ASSERT_TRUE(player.Sees("spr_torch_plus"));
  EXPECT_TRUE(player.Sees("spr_deploy_torch_flint_outline")) << "the torch shows the outline of its flint";
  player.Look("level1-torch-outline");
  player.Drag("inv_flint", HintOf(player, "use_flint").target);
  EXPECT_FALSE(player.Done("use_flint")) << "its placing plays";
  EXPECT_FALSE(player.Sees("spr_torch_plus"));
  EXPECT_FALSE(player.Sees("spr_deploy_torch_flint_outline")) << "the flint strikes where its outline was";
}

// What she says of the flat hammer as the ball goes in goes once the hammer is pulled back.
TEST(CompositeItems, TheWordOfTheFlatHammerGoesWithIt) {
  Player player(SavedBefore(CHAPTER_1, "use_bullet", "rm_shore"), "level1");
  DoStep(player, "use_bullet");
  ASSERT_EQ(Shown(player), "bbt_mortar_cock");
  DoStep(player, "clk_mortar");
  EXPECT_NE(Shown(player), "bbt_mortar_cock");
}

// Put on the mortar in the bar, the ball says that the mortar wants opening; its close-up opened, that word
// has been heeded and goes.
TEST(CompositeItems, APartOnItsItemInTheBarAsksForTheCloseUpWhichTakesTheWordDown) {
  Player player(SavedBefore(CHAPTER_1, "use_bullet", "rm_shore"), "level1");
  ShowItem(player, "inv_bullet");
  player.Drag("inv_bullet", "inv_mortar");
  player.Settle();
  EXPECT_EQ(Shown(player), "bbt_refuse_part_on_item");
  EXPECT_THAT(player.Inventory(), Contains("inv_bullet"));
  player.Click("inv_mortar");
  player.Settle();
  EXPECT_EQ(Shown(player), "");
}

TEST(CompositeItems, TheFileWaitsForTheSecondBlade) {
  Player player(SavedAfter(CHAPTER_1, {"win_carthos", "get_pruner", "get_scissorspart"}, "rm_summercastle"),
                "level1");
  Approach(player, "use_file");
  ShowItem(player, "inv_file");
  player.Drag("inv_file", "obj_pruner_use_file");
  player.Settle();
  EXPECT_FALSE(player.Done("use_file"));

  for (const char* step : {"use_scissorspart", "use_file", "get_sharpscissors"}) DoStep(player, step);
  EXPECT_FALSE(player.Exists("gfx_deploy_sharppruner"));
  EXPECT_THAT(player.Inventory(), testing::IsSupersetOf({"inv_file", "inv_sharpscissors"}));
}

}  // namespace
}  // namespace play
