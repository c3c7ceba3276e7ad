// A press does what the hand meant: a drag carries, and a click opens.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/pointer.h"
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

}  // namespace
}  // namespace play
