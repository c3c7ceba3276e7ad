// A press does what the hand meant: a drag carries, and a click opens.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/pointer.h"
#include "game/kernel/game.h"
#include "game/kernel/level.h"
#include "game/kernel/zoom_zones.h"
#include "support/chapters.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

constexpr char CLOSE_UP[] = "obj_int_deploy_inv";

std::string InHand(Player& player) { return player.Drive().GetEngine().pointer.Dragged(); }

// An item with parts to add is carried like any other, and only a click opens its close-up.
TEST(Presses, AnItemWithPartsIsDraggedByADragAndOpenedByAClick) {
  Player player(SavedBefore(CHAPTER_1, "use_flint", "rm_grove"), "level1");
  player.Settle();
  ShowItem(player, "inv_torch");
  const std::string said = Answer(player, [&] {
    player.DragTo("inv_torch", {512, 300});
    player.Settle();
  });
  EXPECT_FALSE(player.Sees(CLOSE_UP)) << "a drag opened the close-up";
  EXPECT_NE(said, "") << "the drop said nothing";
  EXPECT_EQ(InHand(player), "");
  EXPECT_TRUE(player.CanPress("inv_torch")) << "it did not go home";

  player.Click("inv_torch");
  player.Settle();
  EXPECT_TRUE(player.Sees(CLOSE_UP));
  EXPECT_EQ(InHand(player), "");
}

// An item let go while a close-up zooms in or out goes home, and is never lost without a word: where nothing
// answered it at the release, she says once the close-up is still that it is still in her bag. Nothing is
// left locked.
TEST(Presses, AnItemLetGoWhileACloseUpZoomsIsAnswered) {
  Player player(SavedBefore(CHAPTER_1, "use_flint", "rm_grove"), "level1");
  player.Settle();
  ShowItem(player, "inv_torch");
  const auto zooming = [&player] { return player.Drive().GetGame().RunningLevel()->zoom_zones.IsAnim(); };
  for (const bool in : {true, false}) {
    SCOPED_TRACE(in ? "zooming in" : "zooming out");
    in ? player.Click("gzz_grove_log") : player.Click("obj_int_frame_subroom_button_zz_log");
    // By hand, as the player's helpers wait for the view to be still.
    const Vec2 from = player.Center("inv_torch");
    player.Drive().Move(from);
    player.Drive().Press(from);
    player.Wait(0.05);
    player.Drive().Move({512, 250});
    player.Wait(0.05);
    ASSERT_TRUE(zooming());
    player.Drive().Release({512, 250});
    EXPECT_TRUE(player.Await([&] { return !Shown(player).empty() && !zooming(); }, 2))
        << "it went unanswered";
    if (in) {
      EXPECT_EQ(Shown(player), "bbt_refuse_lapsed");
    }
    player.Settle();
    EXPECT_EQ(InHand(player), "");
    EXPECT_TRUE(player.CanPress("inv_torch")) << "it did not go home";
    EXPECT_FALSE(player.Locked());
  }
}

}  // namespace
}  // namespace play
