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

// Keeps the pointer on the object through whatever plays, until the pointer does not show busy. Gives how
// long it did.
double WaitWhileBusy(Player& player, const std::string& object) {
  double busy = 0;
  for (player.Drive().Move(player.Center(object)); ShowsBusy(player); busy += STEP) {
    EXPECT_TRUE(player.Locked() || !player.CanPress(object))
        << "busy at " << busy << " s with nothing locked";
    if (busy > PATIENCE) {
      ADD_FAILURE() << "the pointer stays busy over " << object;
      break;
    }
    player.Wait(STEP);
    player.Drive().Move(player.Center(object));  // a zone carries it while it zooms
  }
  EXPECT_TRUE(player.CanPress(object)) << object << " takes no press, and the pointer does not say so";
  return busy;
}

// And then presses it once.
double PressOnceWhenFree(Player& player, const std::string& object) {
  const double busy = WaitWhileBusy(player, object);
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

// A zone that wants the griffin makes it call; while it hops it takes no press, and the pointer tells.
TEST(BusyPointer, TheCallingGriffinShowsItAndTheFirstDragAfterCarriesIt) {
  Player player(SavedBefore(CHAPTER_1, "use_pet1", "rm_grove"), "level1");
  Approach(player, "use_pet1");
  const Hint hint = HintOf(player, "use_pet1");
  EXPECT_GT(WaitWhileBusy(player, hint.item), 0.3);
  const Vec2 from = player.Center(hint.item);
  const Vec2 to = player.Center(hint.target);
  player.Drive().Press(from);
  for (int move = 1; move <= 4; ++move) {
    player.Drive().Move(from + (to - from) * move / 4);
    player.Wait(0.1);
  }
  player.Drive().Release(to);
  player.Settle();
  EXPECT_TRUE(player.Done("use_pet1"));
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
