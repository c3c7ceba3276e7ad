#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/scene_test.h"

namespace play {
namespace {

class Carriage : public SceneTest {
 protected:
  void Lift(const std::string& half) { player.Click(Sprite("overlap_" + half)); }
};

PLAY_IN_STORY_AND_REPLAY(Carriage, "carthos");

TEST_P(Carriage, AMissCoversBothAgain) {
  const Vec2 cover = player.Center(Sprite("overlap_cup_2"));
  const Vec2 letter = player.Center(Sprite("letter_2"));
  Lift("cup_2");
  Lift("letter_2");
  player.Wait(0.5);
  player.Look(word + "-miss");
  player.Settle();

  EXPECT_EQ(player.Center(Sprite("overlap_cup_2")), cover);
  EXPECT_EQ(player.Center(Sprite("letter_2")), letter);
  EXPECT_TRUE(player.CanPress(Sprite("overlap_cup_2")));
  EXPECT_TRUE(player.CanPress(Sprite("overlap_letter_2")));
  EXPECT_EQ(Saved("couples_count").Int(), 6);
}

// The panel's line gives way to the silhouettes of a miss and comes back after them: it fades at its own
// size, never seen shrunk into small print, nor between two silhouettes still in view.
TEST_P(Carriage, ThePanelsLineIsNeverSeenShrunk) {
  const auto look = [this](const std::string& name, const char* key) {
    return player.Drive().Object(name).Get(key).Number().value_or(0);
  };
  Lift("cup_2");
  Lift("letter_2");
  for (int frame = 0; frame < 60; ++frame) {
    const double alpha = look(Name("txt", "taskpanel"), "alpha");
    EXPECT_EQ(look(Name("txt", "taskpanel"), "scale_x"), 1) << "frame " << frame;
    if (look(Sprite("silhouette_letter_2"), "alpha") > 0.05) {
      EXPECT_LE(alpha, 0.05) << "frame " << frame << ": the line between two silhouettes";
    }
    player.Wait(0.05);
  }
  player.Settle();
  EXPECT_EQ(look(Name("txt", "taskpanel"), "alpha"), 1);
}

// Every cover lifts as soon as it is pressed, the second of a pick and the first after a miss, and the first
// pick's silhouette comes into the panel only once the line has gone from there.
TEST_P(Carriage, EveryPickLiftsAtOnceAndNoSilhouetteCoversTheLine) {
  const auto look = [this](const std::string& name, const char* key) {
    return player.Drive().Object(name).Get(key).Number().value_or(0);
  };
  const Vec2 letter = player.Center(Sprite("letter_2"));
  player.ClickAt(player.Center(Sprite("overlap_cup_2")));
  for (int frame = 0; frame < 40; ++frame) {
    if (look(Sprite("silhouette_cup_1"), "alpha") > 0.05) {
      EXPECT_LE(look(Name("txt", "taskpanel"), "alpha"), 0.05) << "frame " << frame << ": the line under it";
    }
    player.Wait(0.02);
  }
  player.ClickAt(player.Center(Sprite("overlap_letter_2")));
  player.Wait(0.2);
  EXPECT_NE(player.Center(Sprite("letter_2")), letter) << "the second cover is still shut";
  // The miss shows both for a second and covers them again; the next pick lifts as soon as they are shut.
  const Vec2 rake = player.Center(Sprite("overlap_rake_1"));
  player.Wait(1.5);
  player.ClickAt(rake);
  player.Wait(0.2);
  EXPECT_NE(player.Center(Sprite("overlap_rake_1")), rake) << "the next pick waits";
}

TEST_P(Carriage, PanelAndHintAgreeWhenTheGameIsClosedInMidPick) {
  Lift("cup_1");
  Restart();
  EXPECT_EQ(Saved("choose").Text(), "cup");
  EXPECT_TRUE(player.Sees(Sprite("silhouette_cup_1")));
  EXPECT_FALSE(player.CanPress(Sprite("overlap_cup_1")));

  Lift("cup_2");
  Restart();
  EXPECT_EQ(Saved("choose").Text(), "");
  EXPECT_EQ(Saved("couples_count").Int(), 5);
  EXPECT_FALSE(player.Sees(Sprite("silhouette_cup_1")));

  Lift("rake_1");
  Lift("spoon_1");
  Restart();
  EXPECT_EQ(Saved("choose").Text(), "");
  EXPECT_TRUE(player.CanPress(Sprite("overlap_rake_1")));
}

TEST_P(Carriage, TheRecordKeepsTheOrderOfThePicks) {
  for (const char* half : {"spoon_2", "spoon_1", "cup_1", "cup_2", "rake_2"}) Lift(half);
  Restart();
  EXPECT_EQ(Saved("name_task_objects"),
            Value::FromJson(R"([["spoon_2", "spoon_1"], ["cup_1", "cup_2"], ["rake_2"]])"));
  EXPECT_EQ(Saved("couples"), Value::FromJson(R"([["spoon", "spoon"], ["cup", "cup"], ["rake"]])"));
}

// A quick hand: each press comes 0.1 s after the one before, while the last still plays, and each counts on
// its own cover in turn, a couple and then a miss, however long what the one before starts goes on.
TEST_P(Carriage, PressesInQuickSuccessionEachCount) {
  for (const char* half : {"cup_1", "cup_2", "rake_1", "spoon_1"}) {
    player.ClickAt(player.Center(Sprite(std::string("overlap_") + half)));
    player.Wait(0.1);
  }
  player.Settle();
  EXPECT_EQ(Saved("couples_count").Int(), 5);
  EXPECT_EQ(Saved("name_task_objects"), Value::FromJson(R"([["cup_1", "cup_2"]])"));
  EXPECT_TRUE(player.CanPress(Sprite("overlap_rake_1"))) << "the miss covered both again";
  EXPECT_TRUE(player.CanPress(Sprite("overlap_spoon_1")));
}

}  // namespace
}  // namespace play
