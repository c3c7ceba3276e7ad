/*
 * Plays a hidden-object scene in the story and as a replay, pressing numbered objects faster than
 * the panel's icons can settle. The tests check which objects can be pressed, how the picture
 * gives way to the dagger, and that a restart or a prepared record leads to the same state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/scene_test.h"

namespace play {
namespace {

using testing::ElementsAre;

class Closet : public SceneTest {
 protected:
  std::vector<int> Findable() { return PressableNumbers("obj_"); }
  void FindQuickly(std::initializer_list<int> numbers) { PressQuickly("obj_", numbers); }
};

PLAY_IN_STORY_AND_REPLAY(Closet, "picturehos");

TEST_P(Closet, FindsDuringASlideLeaveSixIconsInTheirPlaces) {
  EXPECT_THAT(Findable(), ElementsAre(1, 2, 3, 4, 5, 6));
  FindQuickly({5, 1, 3, 2});
  player.Wait(1.5);

  for (const bool restarted : {false, true}) {
    if (restarted) Restart();
    EXPECT_THAT(Findable(), ElementsAre(4, 6, 7, 8, 9, 10));
    const auto x = [&](const char* icon) { return player.Center(Sprite(icon)).x; };
    // Finds 5, 1, 3 and 2 let 7 to 10 in behind 4 and 6, so 4 stands first and 10 sixth, five gaps
    // of 90 apart.
    EXPECT_NEAR(x("taskpanel_obj_10") - x("taskpanel_obj_4"), 5 * 90, 0.01);
  }
}

TEST_P(Closet, TheLastTwoFindsTogetherLiftThePictureOnce) {
  FindQuickly({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  player.Wait(1.5);
  FindQuickly({12, 11});
  double y = player.Center(Sprite("picture")).y;
  ASSERT_TRUE(player.Await([&] {
    if (!player.Exists(Sprite("picture"))) return true;
    // The exchange returns the previous y and stores the new one, so a lift begun a second time
    // would jump back to a larger y and fail here.
    const double before = std::exchange(y, player.Center(Sprite("picture")).y);
    EXPECT_LE(y, before);
    EXPECT_TRUE(player.Locked());
    return false;
  }));
  player.Look(word + "-dagger");

  Restart();
  EXPECT_TRUE(player.CanPress(Sprite("dagger")));
  if (!InStory()) return;
  player.Click("grm_picturehos_chamber");
  player.Settle();
  player.Look("chamber-dagger");
  EXPECT_TRUE(player.Sees("spr_chamber_picture_dagger"));
  EXPECT_TRUE(player.CanPress("gho_chamber_picturehos"));
}

// The record lists the dagger as the thirteenth find but is not done, so pressing the dagger again
// must still win.
TEST_P(Closet, ARecordWithAllThirteenFindsCanStillBeWon) {
  drive::DriverOptions saved = Unplayed();
  Value& set = (*saved.profile)["progress"][InStory() ? "std" : "scr"];
  set["opn_" + word] = Value::Table{{"done", 1}, {"start", 0}};
  Value& record = set["win_" + word] = Value::Table{{"done", 0}, {"start", 1}};
  for (int n = 1; n <= 13; ++n) {
    const std::string task = n == 13 ? "dagger" : engine::Format("obj_{}", n);
    record["found"].Append(Value::Table{{"task", task}, {"object", Sprite(task)}});
  }
  Player resumed(saved, LevelName());
  resumed.Settle();
  EXPECT_FALSE(resumed.Exists(Sprite("picture")));
  resumed.Click(Sprite("dagger"));
  resumed.Settle();
  EXPECT_EQ(resumed.Room(), WonRoom("rm_chamber"));
}

}  // namespace
}  // namespace play
