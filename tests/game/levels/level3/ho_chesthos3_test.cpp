/*
 * Plays the chesthos3 scene in the story and in the replay: twelve pairs of coins are matched,
 * then a holed coin is taken to end it. A first press picks a coin and makes it glow, and the next
 * press puts it down, moves the pick or takes the pair. The fixture observes this from three
 * sides: the glow's alpha, the hint areas that take input and the saved list of finds. Finds
 * outlive a restart, the pick does not, and the holed coin cannot be pressed until the last pair
 * is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/level3/chapter3.h"
#include "support/scene_test.h"

namespace play {
namespace {

using engine::Format;

constexpr int PAIRS = 12;
constexpr double GLOW = 0.3;

class CoinChest : public SceneTest {
 protected:
  CoinChest() : SceneTest(level3::WithItsScenes) {}

  std::string Coin(int pair, int side) const { return Sprite(Format("coin_{}_{}", pair, side)); }
  std::string HintArea(int pair, int side) const {
    return Name("obj", Format("coin_hint_{}_{}", pair, side));
  }
  // Gives -1 when there is no alpha to read, which matches neither a lit coin (1) nor a dark one
  // (0).
  double Glow(int pair, int side) {
    return player.Drive().Object(Coin(pair, side) + "_light").Get("alpha").Number().value_or(-1);
  }
  // The hint areas that take input, which are those the hint may show.
  std::vector<std::string> Hintable() {
    // Runs by pair and then by side, so the list has a fixed order that exact comparisons can rely
    // on.
    std::vector<std::string> areas;
    for (int pair = 1; pair <= PAIRS; ++pair) {
      for (const int side : {1, 2}) {
        if (player.Drive().Object(HintArea(pair, side)).Get("input").IsSet())
          areas.push_back(HintArea(pair, side));
      }
    }
    return areas;
  }
  // Keeps the order in which the finds were saved, which the test of a matched pair depends on.
  std::vector<std::string> FoundTasks() {
    std::vector<std::string> tasks;
    const Value found = Saved("found");
    for (const Value& find : found.Items()) tasks.push_back(find.Get("task").Text().value_or(""));
    return tasks;
  }
  // Waits slightly longer than the glow takes, 0.35 against 0.3, so that Glow reads an end value
  // and not one on the way.
  void Press(int pair, int side) {
    player.Click(Coin(pair, side));
    player.Wait(GLOW + 0.05);
  }
  // The last pair comes first in the arguments: MatchPairs(2) takes pairs 1 and 2,
  // MatchPairs(PAIRS, 3) takes 3 to 12. A coin picked beforehand does no harm, as the first press
  // moves the pick.
  void MatchPairs(int last, int first = 1) {
    for (int pair = first; pair <= last; ++pair) {
      Press(pair, 1);
      Press(pair, 2);
    }
    player.Settle();
  }
};

PLAY_IN_STORY_AND_REPLAY(CoinChest, "chesthos3");

TEST_P(CoinChest, APickedCoinGlowsAndTheHintShowsOnlyItsTwin) {
  // With nothing picked, both sides of the 12 pairs may be hinted, which makes 24.
  EXPECT_EQ(Hintable().size(), 24u);
  Press(3, 2);
  EXPECT_EQ(Glow(3, 2), 1);
  EXPECT_THAT(Hintable(), testing::ElementsAre(HintArea(3, 1)));

  Press(3, 2);  // put down again
  EXPECT_EQ(Glow(3, 2), 0);
  EXPECT_EQ(Hintable().size(), 24u);

  Press(3, 2);
  Press(7, 1);  // another face: the pick moves to it
  EXPECT_EQ(Glow(3, 2), 0);
  EXPECT_EQ(Glow(7, 1), 1);
  EXPECT_THAT(Hintable(), testing::ElementsAre(HintArea(7, 2)));
  EXPECT_THAT(FoundTasks(), testing::IsEmpty());
  player.Look(word + "-picked");
}

TEST_P(CoinChest, ATwinTakesBothCoinsThePickedOneFirst) {
  Press(5, 2);
  Press(5, 1);
  // Both coins are saved as finds of their own, so one match adds two entries.
  EXPECT_THAT(FoundTasks(), testing::ElementsAre("coin_5_2", "coin_5_1"));
  EXPECT_EQ(Glow(5, 2), 0);
  player.Settle();
  EXPECT_FALSE(player.CanPress(Coin(5, 1)));
  EXPECT_FALSE(player.CanPress(Coin(5, 2)));
  EXPECT_EQ(Hintable().size(), 22u) << "a taken pair's areas stay behind";

  Press(6, 1);  // nothing is picked after a match, so this picks
  EXPECT_EQ(Glow(6, 1), 1);
  EXPECT_EQ(FoundTasks().size(), 2u);
}

TEST_P(CoinChest, TheHoledCoinIsLeftForLastAndEndsTheScene) {
  EXPECT_FALSE(player.CanPress(Sprite("coinwithhole")));
  // Eleven pairs are not enough; the holed coin and the task panel must both wait for the twelfth.
  MatchPairs(PAIRS - 1);
  EXPECT_FALSE(player.CanPress(Sprite("coinwithhole")));
  EXPECT_FALSE(player.Sees(Name("obj", "taskpanel")));

  Press(PAIRS, 1);
  Press(PAIRS, 2);
  player.Settle();
  EXPECT_TRUE(player.CanPress(Sprite("coinwithhole")));
  EXPECT_TRUE(player.Sees(Name("obj", "taskpanel")));
  player.Look(word + "-last-coin");

  // The hint points at it, and a press on its hole takes it: nothing of the pairs is left over it.
  EXPECT_THAT(Hintable(), testing::IsEmpty());
  player.Click("obj_int_button_hint_button");
  const auto shown = [&] { return player.Find(engine::APPLICATION_ROOT, "anm_int_effects_ho_hint_"); };
  ASSERT_TRUE(player.Await([&] { return !shown().empty(); }, 3)) << "the hint shows nothing";
  // The effect's name ends in the name of the object it points at, so the name alone tells what
  // was hinted.
  EXPECT_THAT(shown(), testing::ElementsAre("anm_int_effects_ho_hint_" + Sprite("coinwithhole")));
  player.Settle();
  player.ClickAt(player.Center(Sprite("coinwithhole")));
  player.Settle();
  player.Look(word + "-won");
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
  if (BackInMysteryRoom(player)) return;
  EXPECT_TRUE(player.Done(win));
  EXPECT_THAT(player.Inventory(), testing::Contains("inv_coinwithhole"));
  EXPECT_EQ(player.Room(), "rm_treasury");
}

// A pick is not saved: a game started again has nothing picked. With every pair taken, it offers the holed
// coin at once.
TEST_P(CoinChest, AResumedChestKeepsItsPairsAndForgetsItsPick) {
  MatchPairs(2);
  Press(9, 2);
  Restart();
  for (int pair = 1; pair <= PAIRS; ++pair) {
    EXPECT_EQ(player.CanPress(Coin(pair, 1)), pair > 2) << pair;
    EXPECT_EQ(player.Sees(Coin(pair, 1)), pair > 2) << pair;
  }
  EXPECT_EQ(Glow(9, 2), 0);
  // Two taken pairs leave 24 - 4 = 20. A pick that had survived would leave a single area.
  EXPECT_EQ(Hintable().size(), 20u);
  Press(9, 1);
  // Four finds are the two pairs from before. Had coin_9_2 still been picked, this press would
  // have made a match and six finds.
  EXPECT_THAT(FoundTasks(), testing::SizeIs(4)) << "the pick outlived the restart";

  // Coin 9_1 is still picked here, and the press on pair 3 takes the pick over, so the run from 3
  // to 12 matches as usual.
  MatchPairs(PAIRS, 3);
  Restart();
  EXPECT_TRUE(player.CanPress(Sprite("coinwithhole")));
  EXPECT_TRUE(player.Sees(Name("obj", "taskpanel")));
}

TEST_P(CoinChest, TheHintShowsThePickedCoinsTwin) {
  Press(11, 2);
  player.Click("obj_int_button_hint_button");
  const auto shown = [&] { return player.Find(engine::APPLICATION_ROOT, "anm_int_effects_ho_hint_"); };
  ASSERT_TRUE(player.Await([&] { return !shown().empty(); }, 3)) << "the hint shows nothing";
  // Side 2 is picked, so the hint must go to side 1 of the same pair, and to nothing else.
  EXPECT_THAT(shown(), testing::ElementsAre("anm_int_effects_ho_hint_" + HintArea(11, 1)));
}

}  // namespace
}  // namespace play
