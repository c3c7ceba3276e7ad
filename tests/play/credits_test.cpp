// The credits can be opened from the options at any moment of a chapter. Whatever played under a lock when
// the player left for them, the game that they lead back to takes presses, and goes on to its end.
#include <gtest/gtest.h>

#include "support/chapters.h"
#include "support/story.h"

namespace play {
namespace {

constexpr char MENU[] = "obj_int_button_menu";
constexpr char CREDITS[] = "dialog_options_button_credits";
constexpr char RESUME[] = "dialog_options_button_right";
constexpr double PATIENCE = 3;

struct LockTaken {};

// Plays the step until it first locks the game, and gives whether it did.
bool PlayUntilLocked(Player& player, const std::string& step) {
  player.on_tick = [&player] {
    if (player.Locked()) throw LockTaken();
  };
  bool locked = false;
  try {
    DoStep(player, step);
  } catch (const LockTaken&) {
    locked = true;
  }
  player.on_tick = {};
  return locked;
}

// The options by the menu button as soon as it takes a press, and the credits from there, where the options
// offer them: over a film they do not. Gives whether the player went.
bool LeaveForTheCredits(Player& player) {
  if (!player.Await([&] { return player.CanPress(MENU); }, PATIENCE)) return false;
  player.Click(MENU);
  if (player.Await([&] { return player.CanPress(CREDITS); }, PATIENCE)) return true;
  if (player.CanPress(RESUME)) player.Click(RESUME);
  return false;
}

class LeavingForTheCredits : public testing::TestWithParam<const Chapter*> {};

TEST_P(LeavingForTheCredits, RightAfterEachLockedStepTheChapterGoesOn) {
  const Chapter& chapter = *GetParam();
  Player player(NewGame(chapter, 1), chapter.level);
  int trips = 0;
  while (player.Settle(), !Finished(player, chapter)) {
    const std::string step = NextStep(player);
    Approach(player, step);
    if (step == chapter.last_step || !PlayUntilLocked(player, step)) {
      if (!player.Done(step)) DoStep(player, step);
      continue;
    }
    if (!LeaveForTheCredits(player)) {
      player.Settle();
      if (!player.Done(step)) DoStep(player, step);
      continue;
    }
    ++trips;
    ToTheCreditsAndBack(player);
    EXPECT_FALSE(player.Locked()) << "back from the credits, left in " << step;
    if (!player.Done(step)) DoStep(player, step);
  }
  EXPECT_GT(trips, 0);
}

INSTANTIATE_TEST_SUITE_P(Chapters, LeavingForTheCredits, testing::ValuesIn(Chapters()), ChapterName());

}  // namespace
}  // namespace play
