#include "game/story/hand_over.h"

#include <gtest/gtest.h>

#include "game/rules/sandbox.h"

namespace game {
namespace {

TEST(HandOver, AVideoPlaysFirstAndTheNextRoomFollowsItsEnd) {
  Sandbox player;
  player.Settle();
  ASSERT_EQ(player.Room(), "rm_grove");
  Callback end;
  HandOver(player.Modules(), {.video = CutScene{.action = [&end](Callback done) { end = std::move(done); }},
                              .room = "rm_wintercastle"});
  player.Wait(2);
  EXPECT_EQ(player.Room(), "rm_grove");
  ASSERT_TRUE(end);
  end();
  player.Wait(2);
  EXPECT_EQ(player.Room(), "rm_wintercastle");
}

}  // namespace
}  // namespace game
