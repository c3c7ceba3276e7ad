/*
 * Plays the start of the grove from a new game up to the chest, and checks that the road sign
 * stays reachable until everything in it has been taken.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

TEST(Grove, TheOpeningLeadsToTheChest) {
  // The profile holds a game mode and no progress, so the chapter starts from its very beginning.
  drive::DriverOptions new_game{.profile = Value::Table{{"gamemode", 0}}};
  Player player(new_game, "level1");
  player.Wait(2);
  player.Look("grove-intro");
  PlayThrough(player, "clk_chest");
  player.Look("grove-chest");

  EXPECT_TRUE(player.CanPress("gho_grove_chesthos"));
  EXPECT_THAT(player.Inventory(), ElementsAre("inv_dragonsymbols", "inv_clockpart1"));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(Grove, TheRoadSignWaitsForTheDragonSymbol) {
  Player player(SavedAfter({"use_roadsignpart1", "use_roadsignpart2"}, "rm_grove"), "level1");
  DoStep(player, "get_lockpick");
  DoStep(player, "get_gatepart2");
  Collect(player, "spr_roadsign_collect");
  // Three things have been taken from the sign, but the dragon symbol is left, so the zone may not
  // close yet.
  EXPECT_THAT(player.Zones(), ElementsAre("zz_roadsign"));

  DoStep(player, "get_dragonsymbol1");
  EXPECT_THAT(player.Zones(), IsEmpty());
  player.Restart();
  // Looked for after a restart, so the way to the sign is gone by the saved state too.
  EXPECT_FALSE(player.Exists("gzz_grove_roadsign"));
}

}  // namespace
}  // namespace play
