// A lock shows: while a press would be lost, the pointer is busy, and the first press once it is not works.
#include <gtest/gtest.h>

#include "engine/cursors.h"
#include "engine/engine.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

constexpr char BUSY[] = "assets/cursors/cursor_busy";
constexpr double STEP = engine::Engine::STEP;
constexpr double PATIENCE = 30;

bool ShowsBusy(Player& player) {
  const auto* cursor = player.Drive().GetEngine().cursors.Current();
  return cursor && cursor->picture == BUSY;
}

// Keeps the pointer on the object through whatever plays, and presses it once, the first moment the pointer
// does not show busy. Gives how long it did.
double PressOnceWhenFree(Player& player, const std::string& object) {
  double busy = 0;
  for (player.Drive().Move(player.Center(object)); ShowsBusy(player); busy += STEP) {
    EXPECT_TRUE(player.Locked()) << "busy at " << busy << " s with nothing locked";
    if (busy > PATIENCE) {
      ADD_FAILURE() << "the pointer stays busy over " << object;
      break;
    }
    player.Wait(STEP);
    player.Drive().Move(player.Center(object));  // a zone carries it while it zooms
  }
  player.ClickAt(player.Center(object));
  return busy;
}

TEST(BusyPointer, AfterTheBookWakesItsDeskAnswersTheFirstPressWhileItSpeaks) {
  Player player(SavedBefore(CHAPTER_1, "use_pet2", "rm_hall"), "level1");
  Approach(player, "use_pet2");
  const Hint hint = HintOf(player, "use_pet2");
  player.Drag(hint.item, hint.target);
  EXPECT_GT(PressOnceWhenFree(player, "spr_book_airsymbol"), 1.0);  // the griffin at the ravens
  EXPECT_TRUE(player.Exists("vid_book_static2_voc1")) << "the book has finished speaking";
  player.Settle();
  EXPECT_TRUE(player.Done("get_airsymbol"));
}

TEST(BusyPointer, TheFirstPressAfterARoomOrAZoneOpensWorks) {
  {
    Player player(SavedAfter(CHAPTER_1, {"win_entrymg"}, "rm_wintercastle"), "level1");
    player.Settle();
    player.Click("grm_wintercastle_hall");
    EXPECT_GT(PressOnceWhenFree(player, "obj_hall_clk_second_floor"), 0.2);
    player.Wait(1);
    EXPECT_FALSE(player.CanPress("obj_hall_clk_second_floor")) << "the gallery's look did not start";
  }
  {
    Player player(SavedBefore(CHAPTER_1, "get_firesymbol", "rm_hall"), "level1");
    player.Settle();
    const Hint hint = HintOf(player, "get_firesymbol");
    player.Click(hint.zz_gate);
    player.Wait(STEP);
    EXPECT_GT(PressOnceWhenFree(player, hint.target), 0.2);
    player.Settle();
    EXPECT_TRUE(player.Done("get_firesymbol"));
  }
}

}  // namespace
}  // namespace play
