#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/levelext/chapterext.h"
#include "game/levels/levelext/rooms.h"
#include "game/puzzle/variant.h"
#include "support/chapters.h"
#include "support/scene_test.h"

namespace play {
namespace {

using testing::Contains;
using testing::ElementsAre;

class MiracleTree : public SceneTest {
 protected:
  MiracleTree() : SceneTest(levelext::WithItsScenes) {}

  std::string Half(int couple, int side) const { return Sprite(engine::Format("obj_{}_{}", couple, side)); }
  std::string Branch(int couple, int side) const {
    return Sprite(engine::Format("branch_{}_{}", couple, side));
  }
  std::string HintArea(int couple, int side) const {
    return Name("obj", engine::Format("hint_{}_{}", couple, side));
  }
  double Angle(const std::string& name) {
    return player.Drive().Object(name).Get("angle").Number().value_or(-9);
  }
  bool TakesInput(const std::string& name) { return player.Drive().Object(name).Get("input").IsSet(); }
  double Scale(const std::string& name) {
    return player.Drive().Object(name).Get("scale_x").Number().value_or(-9);
  }
  std::string Counter() { return CounterOf(player); }
  std::string CounterOf(Player& someone) {
    return someone.Drive().Object(Name("txt", "tsk")).Get("param0").Text().value_or("");
  }
  // The hint areas with their input on, as "1_2".
  Names PointingHints() {
    Names on;
    for (int couple = 1; couple <= 6; ++couple) {
      for (const int side : {1, 2}) {
        if (TakesInput(HintArea(couple, side))) on.push_back(engine::Format("{}_{}", couple, side));
      }
    }
    return on;
  }
  // Presses a half, and says how long input stayed locked.
  double Uncover(int couple, int side) { return PressAt(player.Center(Half(couple, side))); }
  double PressAt(Vec2 point) {
    player.ClickAt(point);
    double locked = 0;
    while (player.Locked() && locked < 10) {
      player.Wait(0.05);
      locked += 0.05;
    }
    return locked;
  }

  // A game saved with these halves found, as "1_1".
  drive::DriverOptions SavedWithFound(const Names& halves) const {
    drive::DriverOptions saved = levelext::WithItsScenes(Unplayed());
    Value::List found;
    for (const auto& half : halves)
      found.push_back(Value::Table{{"task", "obj_" + half}, {"object", Sprite("obj_" + half)}});
    Value& set = (*saved.profile)["progress"][InStory() ? "ext" : "scr"];
    set["opn_" + word] = Value::Table{{"done", 1}, {"start", 1}};
    set[win] = Value::Table{{"start", 1}, {"found", std::move(found)}, {"unmark", Value::Table{}}};
    return saved;
  }
};

PLAY_IN_STORY_AND_REPLAY(MiracleTree, "miracletree");

// A first half waits, risen out of the leaves, and the hint points at its mate only; a wrong second stands
// shown beside it a moment and then both are covered again, and the mate makes the couple. Input waits only
// for each swing, 1 s: the next press may come while two that missed still stand shown, which covers them at
// once, or while a couple found goes back.
TEST_P(MiracleTree, TwoAtATimeAndOnlyCouplesStay) {
  EXPECT_EQ(PointingHints().size(), 12);
  player.Look(word + "-start");
  EXPECT_NEAR(Uncover(1, 1), 1, 0.1);
  EXPECT_TRUE(player.Sees(Half(1, 1)));
  player.Wait(0.35);
  EXPECT_NEAR(Scale(Half(1, 1)), 1.3, 1e-6) << "the thing shown rises out of the leaves";
  EXPECT_FALSE(player.CanPress(Half(1, 1))) << "the open half is not pressed again";
  EXPECT_THAT(PointingHints(), ElementsAre("1_2"));
  player.Look(word + "-one-open");

  EXPECT_NEAR(Uncover(2, 1), 1, 0.1);
  EXPECT_EQ(PointingHints().size(), 12);
  player.Wait(0.5);
  for (const auto& [couple, side] : {std::pair{1, 1}, {2, 1}}) {
    EXPECT_NE(Angle(Branch(couple, side)), 0) << couple << ": a miss stands shown a moment";
    EXPECT_NEAR(Scale(Half(couple, side)), 1.3, 1e-6) << couple;
  }
  player.Look(word + "-miss");
  player.Wait(1.6);
  for (const auto& [couple, side] : {std::pair{1, 1}, {2, 1}}) {
    EXPECT_TRUE(player.CanPress(Half(couple, side))) << couple;
    EXPECT_EQ(Angle(Branch(couple, side)), 0) << couple;
    EXPECT_EQ(Scale(Half(couple, side)), 1) << couple;
  }

  // A press while a miss stands shown is not lost: the two go back at once, and the pressed one swings.
  Uncover(3, 1);
  Uncover(4, 1);
  EXPECT_NEAR(Uncover(1, 1), 1, 0.1);
  EXPECT_THAT(PointingHints(), ElementsAre("1_2"));
  player.Wait(1.1);
  for (const auto& [couple, side] : {std::pair{3, 1}, {4, 1}})
    EXPECT_EQ(Angle(Branch(couple, side)), 0) << couple;

  EXPECT_NEAR(Uncover(1, 2), 1, 0.1);
  EXPECT_FALSE(player.CanPress(Half(1, 2)));
  EXPECT_NE(Angle(Branch(1, 1)), 0) << "a couple found shows a moment";
  EXPECT_EQ(Counter(), "1");
  EXPECT_EQ(player.Record(win).Get("found").Items().size(), 2);
  // The couple's leaves turn to autumn; the others stay green.
  const auto green = [&](const std::string& leaves) {
    return player.Drive().Object(Sprite(leaves)).Get("tint").At(2).Number() == 1;
  };
  EXPECT_FALSE(green("leaves_1_1"));
  EXPECT_FALSE(green("leaves_1_2"));
  EXPECT_TRUE(green("leaves_2_1"));

  // Nor is a press just after a couple is found, while it still shows and goes back.
  Uncover(2, 1);
  EXPECT_NEAR(Uncover(2, 2), 1, 0.1);
  EXPECT_EQ(Counter(), "2");
  EXPECT_NEAR(Uncover(3, 1), 1, 0.1);
  EXPECT_THAT(PointingHints(), ElementsAre("3_2"));
  EXPECT_NE(Angle(Branch(3, 1)), 0);
  player.Wait(2);
  for (const auto& [couple, side] : {std::pair{1, 1}, {2, 1}, {2, 2}}) {
    EXPECT_EQ(Angle(Branch(couple, side)), 0) << couple << "_" << side;
    EXPECT_FALSE(player.Exists(Half(couple, side)) && player.Sees(Half(couple, side))) << "a find stays";
  }
}

// A quick hand: a press 0.1 s after the one before, while its branches still swing, counts once they have,
// so that a couple pressed in one go is made and a miss that follows goes back, and no lone half is left
// open to put the next pair out of step.
TEST_P(MiracleTree, PressesInQuickSuccessionEachCount) {
  for (const auto& [couple, side] : {std::pair{1, 1}, {1, 2}, {2, 1}, {3, 1}}) {
    player.ClickAt(player.Center(Half(couple, side)));
    player.Wait(0.1);
  }
  player.Settle();
  player.Wait(2);
  EXPECT_EQ(Counter(), "1");
  EXPECT_EQ(PointingHints().size(), 12) << "no half waits for its mate";
  for (const auto& [couple, side] : {std::pair{2, 1}, {3, 1}}) {
    EXPECT_TRUE(player.CanPress(Half(couple, side))) << couple;
    EXPECT_EQ(Angle(Branch(couple, side)), 0) << couple;
  }
}

// A press on the leaves that hide a thing, off the thing itself, swings them aside: each half of a miss.
TEST_P(MiracleTree, APressOnTheLeavesUncoversWhatTheyHide) {
  constexpr double OFF_THE_THING = 45;
  for (const int couple : {1, 3, 5}) {
    for (const int side : {1, 2}) {
      for (const int half : {couple, couple + 1}) {
        SCOPED_TRACE(engine::Format("{}_{}", half, side));
        const Vec2 thing = player.Center(Half(half, side));
        const Vec2 toward = player.Center(Sprite(engine::Format("leaves_{}_{}", half, side))) - thing;
        EXPECT_GT(PressAt(thing + toward * (OFF_THE_THING / toward.Length())), 0.5);
      }
    }
  }
}

// Every bough swung aside keeps its leaves up in the tree, clear of the task panel and the buttons below.
TEST_P(MiracleTree, ASwungBoughStaysClearOfTheBar) {
  // Two halves of different couples at a time: each miss goes back, and nothing is found.
  for (const int side : {1, 2}) {
    for (const int couple : {1, 3, 5}) {
      for (const int half : {couple, couple + 1}) {
        SCOPED_TRACE(engine::Format("{}_{}", half, side));
        Uncover(half, side);
        EXPECT_LT(player.Center(Sprite(engine::Format("leaves_{}_{}", half, side))).y, 560);
      }
      player.Wait(2.1);
    }
  }
}

// The branch that two halves push aside swings from one open angle to the other, and closes once.
TEST_P(MiracleTree, ASharedBranchSwingsBetweenItsTwoHalves) {
  const struct {
    std::pair<int, int> first, second;
    std::pair<int, int> shared;
    double first_angle, second_angle;
  } cases[] = {
      {{3, 1}, {1, 2}, {1, 2}, 0.51, 1.4},
      {{1, 2}, {3, 1}, {1, 2}, 1.4, 0.51},
      {{3, 2}, {6, 2}, {6, 2}, 0.44, 1.2},
  };
  for (const auto& tried : cases) {
    const std::string shared = Branch(tried.shared.first, tried.shared.second);
    Uncover(tried.first.first, tried.first.second);
    EXPECT_NEAR(Angle(shared), tried.first_angle, 1e-6);
    player.Look(engine::Format("{}-shared-{}_{}", word, tried.first.first, tried.first.second));
    player.Click(Half(tried.second.first, tried.second.second));
    player.Wait(0.98);
    EXPECT_NEAR(Angle(shared), tried.second_angle, 0.05) << "as it ends its swing";
    player.WaitUntilFree();
    player.Wait(2.1);  // the miss shows, and goes back
    EXPECT_EQ(Angle(shared), 0);
  }
}

// An open half waits while the player is away, in the same run; a load keeps only whole couples, and a lone
// half in a spoiled file can be found again.
TEST_P(MiracleTree, CouplesAreKeptAndALoneHalfIsFoundAgain) {
  if (InStory()) {
    Uncover(4, 2);
    player.Click(Name("grm", "ghostforest"));
    player.Settle();
    EXPECT_EQ(player.Room(), "rm_ghostforest");
    player.Click("gho_ghostforest_miracletree");
    player.Settle();
    EXPECT_THAT(PointingHints(), ElementsAre("4_1"));
    EXPECT_NEAR(Uncover(4, 1), 1, 0.1);
    EXPECT_EQ(Counter(), "1");
  }

  Player resumed(SavedWithFound({"2_1", "2_2", "5_2", "5_1", "6_1", "6_2", "3_1"}), LevelName());
  resumed.Settle();
  EXPECT_EQ(CounterOf(resumed), "3");
  for (int couple = 1; couple <= 6; ++couple) {
    const bool left = couple == 1 || couple == 3 || couple == 4;
    for (const int side : {1, 2}) {
      EXPECT_EQ(resumed.CanPress(Half(couple, side)), left) << couple << "_" << side;
      EXPECT_EQ(resumed.Drive().Object(Branch(couple, side)).Get("angle").Number(), 0);
    }
  }
  EXPECT_EQ(resumed.Drive().Tasks().Items().size(), 6);
  EXPECT_EQ(resumed.Record(win).Get("found").Items().size(), 6) << "the lone 3_1 is taken back";
  resumed.Look(word + "-resumed");
}

// Six couples win the scene: the story gives the horn, again at every load, and goes back to the forest; the
// replay goes back to the mystery room.
TEST_P(MiracleTree, SixCouplesWin) {
  Solve(player, word);
  player.Settle();
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
  if (BackInMysteryRoom(player)) return;
  EXPECT_TRUE(player.Done(win));
  EXPECT_EQ(player.Room(), "rm_ghostforest");
  EXPECT_THAT(player.Inventory(), Contains("inv_horn4"));
  Restart();
  EXPECT_THAT(player.Inventory(), Contains("inv_horn4"));
}

// The forest's awakened tree leads into the scene; the won scene leaves the horn and takes the way in away.
TEST(MiracleTreeInTheForest, TheWonTreeKeepsItsHornAndClosesItsWay) {
  static const game::Catalogue catalogue = levelext::ChapterExtOf({
      {"rm_ghostforest", game::levelext::MakeGhostForest},
      {"ho_miracletree", game::InStory(game::levelext::MakeMiracleTree)},
      {"rm_lichstronghold", game::levelext::MakeLichStronghold},  // where the horn is used
  });
  Names done = CHAPTER_EXT.openings;
  for (const char* step : {"opn_ghostforest", "see_ominous_phenomen"}) done.push_back(step);
  for (int n = 1; n <= 4; ++n) {
    done.push_back(engine::Format("get_woodamulet{}", n));
    done.push_back(engine::Format("use_woodamulet{}", n));
  }
  Player player(SavedInOwnLevel(catalogue, "levelext", "rm_ghostforest", done), "levelext");
  player.Settle();
  player.Click("gho_ghostforest_miracletree");
  player.Settle();
  ASSERT_EQ(player.Room(), "ho_miracletree");
  Solve(player, "miracletree");
  player.Settle();
  for (const bool restarted : {false, true}) {
    if (restarted) {
      player.Restart();
      player.Settle();
    }
    EXPECT_EQ(player.Room(), "rm_ghostforest");
    EXPECT_FALSE(player.Exists("gho_ghostforest_miracletree"));
    EXPECT_THAT(player.Inventory(), Contains("inv_horn4"));
  }
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

}  // namespace
}  // namespace play
