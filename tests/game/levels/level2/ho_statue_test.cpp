/*
 * Plays a square with four kinds of hidden sign, three copies of each, in both story and replay. A
 * press makes a sign visible and lowers its kind's counter, and the twelfth find brings out a key
 * that wins the scene when taken. Two tests play on with the fixture's own player; the third
 * writes saves from pairs of kind and copy and checks that the loaded scene shows signs, counters
 * and key to match.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/level2/chapter2.h"
#include "support/scene_test.h"

namespace play {
namespace {

using engine::Format;

constexpr int KINDS = 4;
constexpr int COPIES = 3;

class Statue : public SceneTest {
 protected:
  std::string Symbol(int kind, int copy) const { return Sprite(Format("symbol_{}_{}", kind, copy)); }
  std::string Counter(int kind) {
    // A counter without text reads as an empty string, which matches no expected count.
    return player.Drive()
        .Object(Name("txt", Format("taskpanel_{}", kind)))
        .Get("shown_text")
        .Text()
        .value_or("");
  }
  std::string Picture(int kind) const { return Name("obj", Format("taskpanel_object_{}", kind)); }
  double Alpha(const std::string& object) {
    // An object with no alpha gives -1, so it can't pass for a hidden sign at 0.
    return player.Drive().Object(object).Get("alpha").Number().value_or(-1);
  }

  void FindAll(int kinds) {
    for (int kind = 1; kind <= kinds; ++kind) {
      for (int copy = 1; copy <= COPIES; ++copy) player.Click(Symbol(kind, copy));
    }
    player.Settle();
  }
  // A game saved with these signs found.
  drive::DriverOptions SavedWithFinds(const std::vector<std::pair<int, int>>& found) const {
    // Starting from a list keeps the field a list even when no signs are given.
    Value finds = Value::List{};
    for (const auto& [kind, copy] : found) {
      finds.Append(
          Value::Table{{"task", Format("symbol_{}_{}", kind, copy)}, {"object", Symbol(kind, copy)}});
    }
    drive::DriverOptions saved = SavedWith(Value::Table{{"start", 1}, {"done", 0}, {"found", finds}});
    (*saved.profile)["progress"][InStory() ? "std" : "scr"]["opn_" + word] = Value::Table{{"done", 1}};
    return saved;
  }
};

PLAY_IN_STORY_AND_REPLAY(Statue, "statue");

TEST_P(Statue, ASignShowsWhereItIsPressedAndCountsDownItsKind) {
  for (int kind = 1; kind <= KINDS; ++kind) {
    EXPECT_EQ(Counter(kind), "x3");
    // Alpha 0 does not stop presses: an unfound sign is clicked while still invisible.
    for (int copy = 1; copy <= COPIES; ++copy) EXPECT_EQ(Alpha(Symbol(kind, copy)), 0) << Symbol(kind, copy);
  }
  EXPECT_FALSE(player.CanPress(Sprite("housekey")));

  // Read before the press and compared afterwards, since the sign has to appear in place and not
  // move.
  const Vec2 cut = player.Center(Symbol(2, 1));
  player.Click(Symbol(2, 1));
  player.Wait(0.2);
  EXPECT_TRUE(player.Locked()) << "a second sign could be found while the first one shows";
  player.Settle();
  EXPECT_EQ(Alpha(Symbol(2, 1)), 1);
  EXPECT_EQ(player.Center(Symbol(2, 1)), cut);
  EXPECT_FALSE(player.CanPress(Symbol(2, 1)));
  EXPECT_EQ(Counter(2), "x2");
  EXPECT_TRUE(player.Sees(Picture(2)));

  player.Click(Symbol(2, 2));
  player.Settle();
  player.Click(Symbol(2, 3));
  player.Wait(0.7);
  EXPECT_TRUE(player.Locked()) << "the kind's picture is still fading";
  player.Settle();
  EXPECT_EQ(Counter(2), "x0");
  // Only the finished kind loses its picture; kind 1, with no sign found yet, keeps its own.
  EXPECT_FALSE(player.Sees(Picture(2)));
  EXPECT_TRUE(player.Sees(Picture(1)));
}

TEST_P(Statue, TheKeyComesOutOnlyAfterTheTwelfthSign) {
  FindAll(KINDS - 1);
  // Stops one copy short: 9 signs of the first three kinds and 2 of the last make 11.
  for (int copy = 1; copy < COPIES; ++copy) player.Click(Symbol(KINDS, copy));
  player.Settle();
  EXPECT_FALSE(player.CanPress(Sprite("housekey")));
  player.Look(word + "-midway");

  player.Click(Symbol(KINDS, COPIES));
  player.Wait(1.2);
  EXPECT_TRUE(player.Locked()) << "the key can be taken before its stone has moved";
  player.Settle();
  EXPECT_TRUE(player.Sees(Name("txt", "taskpanel_main_task")));
  player.Look(word + "-key");
  player.Click(Sprite("housekey"));
  player.Settle();
  player.Look(word + "-won");
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
  // A replay ends here; the inventory, room and record checked below belong to the story.
  if (BackInMysteryRoom(player)) return;
  EXPECT_TRUE(player.Done(win));
  EXPECT_THAT(player.Inventory(), testing::Contains("inv_housekey"));
  EXPECT_EQ(player.Room(), "rm_village");
  EXPECT_FALSE(player.CanPress("gho_village_statue"));
}

// Left with seven signs found, or with all twelve, and loaded again.
TEST_P(Statue, AResumedSquareShowsItsFoundSignsAndWhatIsLeft) {
  // Leaves 0, 2, 1 and 2 signs of kinds 1 to 4, so the first kind shows no picture and the others
  // count x2, x1 and x2.
  const std::vector<std::pair<int, int>> seven{{1, 1}, {1, 2}, {1, 3}, {2, 2}, {3, 1}, {3, 3}, {4, 2}};
  std::vector<std::pair<int, int>> twelve;
  for (int kind = 1; kind <= KINDS; ++kind) {
    for (int copy = 1; copy <= COPIES; ++copy) twelve.emplace_back(kind, copy);
  }
  for (const auto& found : {seven, twelve}) {
    SCOPED_TRACE(found.size());
    Player resumed(SavedWithFinds(found), LevelName());
    resumed.Settle();
    for (int kind = 1; kind <= KINDS; ++kind) {
      int left = COPIES;
      for (int copy = 1; copy <= COPIES; ++copy) {
        const bool is_found = std::ranges::count(found, std::pair{kind, copy}) > 0;
        left -= is_found;
        EXPECT_EQ(resumed.Drive().Object(Symbol(kind, copy)).Get("alpha").Number(), is_found ? 1 : 0);
        EXPECT_EQ(resumed.CanPress(Symbol(kind, copy)), !is_found) << Symbol(kind, copy);
      }
      const bool kind_shown = found.size() < KINDS * COPIES && left > 0;
      EXPECT_EQ(resumed.Sees(Picture(kind)), kind_shown) << kind;
      if (kind_shown) {
        const Value counter = resumed.Drive().Object(Name("txt", Format("taskpanel_{}", kind)));
        EXPECT_EQ(counter.Get("shown_text").Text(), Format("x{}", left));
      }
    }
    const bool key_stage = found.size() == twelve.size();
    EXPECT_EQ(resumed.CanPress(Sprite("housekey")), key_stage);
    EXPECT_EQ(resumed.Sees(Name("txt", "taskpanel_main_task")), key_stage);
    // The key's animation object is there while signs are still missing and absent from a scene
    // loaded with all twelve.
    EXPECT_EQ(resumed.Exists(Name("anm", "key")), !key_stage);
    if (!key_stage) continue;
    resumed.Click(Sprite("housekey"));
    resumed.Settle();
    // Taking the key after a load must still win: a replay is back in the mystery room, the story
    // has its record done.
    EXPECT_TRUE(BackInMysteryRoom(resumed) || resumed.Done(win));
  }
}

}  // namespace
}  // namespace play
