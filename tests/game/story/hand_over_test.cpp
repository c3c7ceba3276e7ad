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

// The story's chapter is written before the switch, so a game that lacks the chapter still keeps the way
// the story goes.
TEST(HandOver, AChapterThatTheGameLacksLeadsToTheMenuWithTheStoryPointedThere) {
  Sandbox player;
  player.Settle();
  HandOver(player.Modules(), {.room = "rm_nowhere", .chapter = "level9"});
  player.Settle();
  EXPECT_EQ(player.Level(), "menu");
  const Value common = player.Drive().Profile().Get("progress").Get("std").Get("common");
  EXPECT_EQ(common.Get("chapter").Text(), "level9");
  EXPECT_EQ(common.Get("currentroom").Text(), "rm_nowhere");
}

}  // namespace
}  // namespace game
