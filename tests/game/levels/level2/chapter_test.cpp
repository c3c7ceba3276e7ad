// What holds for chapter 2 as a whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/level2/progress_graph.h"
#include "support/chapters.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace game {
namespace {

TEST(Chapter2, EveryStepStandsOnceAndAfterAllThatItNeeds) {
  play::ExpectPlayableGraph(play::CHAPTER_2);
  // A coin's row names the room whose map marker it lights.
  for (const GraphRow& row : level2::ProgressGraph()) {
    if (row.name.starts_with("get_collect2_obj_")) {
      EXPECT_THAT(row.room, testing::StartsWith("rm_")) << row.name;
    }
  }
}

// A close-up that its last step shuts for good takes its coin along, if it still lies there: the broken
// boards once the gangway bridges them, and the hatch once it swings open onto the hold.
TEST(Chapter2, ACloseUpShutForGoodLeavesNoCoinBehind) {
  for (const auto& [step, room, coin] :
       {std::tuple{"use_gangway", "rm_pier", "spr_board_collect"},
        std::tuple{"use_boatswainsing", "rm_aircraft", "spr_hatchtohold_collect"}}) {
    SCOPED_TRACE(step);
    drive::DriverOptions saved = play::SavedBefore(play::CHAPTER_2, step, room);
    saved.facts.collectors_edition = true;
    play::Player player(saved, "level2");
    player.Settle();
    ASSERT_TRUE(player.Exists(coin));
    const int before = player.Drive().Profile().Get("collectibles2").Get("count").Int(0, 99).value_or(0);
    play::Approach(player, step);
    play::DoStep(player, step);
    player.Settle();
    EXPECT_EQ(player.Drive().Profile().Get("collectibles2").Get("count").Int(0, 99).value_or(0), before + 1);
    EXPECT_THAT(player.Misses(), testing::IsEmpty());
  }
}

}  // namespace
}  // namespace game
