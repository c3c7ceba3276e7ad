#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/levels/level3/chapter3.h"
#include "support/scene_test.h"

namespace play {
namespace {

using engine::Format;

constexpr int KINDS = 6;
constexpr int DECOYS = 15;
constexpr double BOB = 8.5;  // two bobs: the niches are read while their objects bob too
constexpr char SKIP[] = "obj_int_dialog_video_skip";

class RescueScene : public SceneTest {
 protected:
  RescueScene() : SceneTest(level3::WithItsScenes) {}

  std::string Charm(int kind, int copy) const { return Sprite(Format("objects_{}_{}", kind, copy)); }
  std::string Icon(int kind) const { return Sprite(Format("icon_{}", kind)); }
  std::vector<std::string> All() const {
    std::vector<std::string> names;
    for (int kind = 1; kind <= KINDS; ++kind) names.insert(names.end(), {Charm(kind, 1), Charm(kind, 2)});
    for (int decoy = 1; decoy <= DECOYS; ++decoy) names.push_back(Sprite(Format("sign_{}", decoy)));
    return names;
  }
  Value Of(const std::string& object) { return player.Drive().Object(object); }
  double Bar(int kind) { return Of(Sprite(Format("crop_{}", kind))).Get("crop").At(2).Number().value_or(-1); }
  double X(const std::string& object) { return Of(object).Get("pos_x").Number().value_or(1e9); }
  double Y(const std::string& object) { return Of(object).Get("pos_y").Number().value_or(1e9); }
  // The niche an object stands in, to within its bobbing.
  int NicheOf(const std::string& object, const std::vector<std::pair<double, double>>& niches) {
    for (int n = 0; n < static_cast<int>(niches.size()); ++n) {
      if (std::abs(X(object) - niches[n].first) < 1 && std::abs(Y(object) - niches[n].second) <= BOB)
        return n;
    }
    return -1;
  }
  std::vector<std::pair<double, double>> Niches() {
    std::vector<std::pair<double, double>> niches;
    for (const std::string& name : All()) niches.push_back({X(name), Y(name)});
    return niches;
  }
  void Find(int kind, int copy) {
    player.Click(Charm(kind, copy));
    player.Wait(0.5);
    ASSERT_TRUE(player.Await([&] { return !player.Locked(); }, 3));
    player.Wait(1);
  }
};

PLAY_IN_STORY_AND_REPLAY(RescueScene, "rescue");

// Every object in play takes a niche that one of them held, and the one just found stays where it was.
TEST_P(RescueScene, AFindShufflesWhatIsLeftAndFillsItsKindsBar) {
  const auto niches = Niches();
  for (const std::string& name : All()) EXPECT_NE(NicheOf(name, niches), -1) << name;
  for (int kind = 1; kind <= KINDS; ++kind) {
    EXPECT_EQ(Bar(kind), 1);
    EXPECT_EQ(X(Icon(kind)), -215 + 86 * (kind - 1));
  }
  EXPECT_FALSE(player.CanPress(Sprite("sign_3"))) << "a decoy takes presses";
  player.Look(word + "-start");

  const double found_x = X(Charm(2, 1));
  player.Click(Charm(2, 1));
  player.Wait(0.3);
  player.Look(word + "-blink");
  // Once the objects are back, the next press counts: nothing waits for the spark or the bar.
  player.Wait(0.2);
  EXPECT_FALSE(player.Locked());
  EXPECT_TRUE(player.CanPress(Charm(3, 1)));
  player.Wait(1);
  EXPECT_EQ(Bar(2), 51);
  EXPECT_TRUE(player.Exists(Icon(2)));
  EXPECT_THAT(player.Record(win).Get("found").Items(), testing::SizeIs(1));
  std::vector<int> taken;
  for (const std::string& name : All()) {
    if (name == Charm(2, 1)) continue;
    if (!player.Exists(name)) continue;
    const int niche = NicheOf(name, niches);
    EXPECT_NE(niche, -1) << name << " left the niches: " << X(name) << " " << Y(name);
    EXPECT_NE(niche, 2) << name << " took the found charm's niche";
    taken.push_back(niche);
  }
  std::ranges::sort(taken);
  EXPECT_EQ(std::ranges::adjacent_find(taken), taken.end()) << "two objects share a niche";
  if (player.Exists(Charm(2, 1))) {
    EXPECT_EQ(X(Charm(2, 1)), found_x);
  }

  Find(2, 2);
  player.Wait(1.5);  // the replay does not wait for the icons
  EXPECT_FALSE(player.Exists(Icon(2))) << "a whole kind keeps its icon";
  EXPECT_EQ(X(Icon(1)), -215);
  for (int kind = 3; kind <= KINDS; ++kind) EXPECT_EQ(X(Icon(kind)), -215 + 86 * (kind - 2)) << kind;
  player.Look(word + "-mid");
}

TEST_P(RescueScene, AResumeRebuildsThePanelFromTheFinds) {
  Find(2, 1);
  Find(4, 2);
  Find(2, 2);
  Find(4, 1);
  Find(5, 1);
  Restart();
  EXPECT_EQ(player.Room(), room);
  // A whole kind's bar goes with its icon.
  const std::pair<int, double> bars[] = {{1, 1}, {3, 1}, {5, 51}, {6, 1}};
  for (const auto& [kind, width] : bars) EXPECT_EQ(Bar(kind), width) << kind;
  const std::pair<int, double> icons[] = {{1, -215}, {3, -129}, {5, -43}, {6, 43}};
  for (const auto& [kind, x] : icons) EXPECT_EQ(X(Icon(kind)), x) << kind;
  EXPECT_FALSE(player.Exists(Icon(2)));
  EXPECT_FALSE(player.Exists(Icon(4)));
  EXPECT_FALSE(player.CanPress(Charm(2, 1)));
  EXPECT_FALSE(player.CanPress(Charm(5, 1)));
  EXPECT_TRUE(player.CanPress(Charm(5, 2)));
  PlayUntil([&] { return player.Room() != room || player.CanPress(SKIP); });
}

TEST_P(RescueScene, WonByPointerEndsTheStoryOrGoesBackToTheMysteryRoom) {
  PlayUntil([&] { return player.Record(win).Get("found").Items().size() == 2 * KINDS; });
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
  if (BackInMysteryRoom(player)) return;
  ASSERT_TRUE(player.Await([&] { return player.CanPress(SKIP); }, 10));
  player.Look(word + "-outro");
  EXPECT_FALSE(player.Exists(Name("grm", "stonehall")));
  EXPECT_EQ(player.Record("common").Get("currentroom").Text(), room);
  ASSERT_TRUE(player.Await([&] { return player.Room() == "rm_credits"; }, 20));
  EXPECT_TRUE(player.Done(win));
  EXPECT_EQ(player.Record("common").Get("currentroom").Text(), room);
  player.Look(word + "-credits");
}

// A skip stops the picture, and its end does not run the closing steps again. Quitting during the video plays
// it again at the next start.
TEST_P(RescueScene, TheOutroEndsOnceSkippedOrQuit) {
  if (!InStory()) GTEST_SKIP() << "the replay has no outro";
  PlayUntil([&] { return player.CanPress(SKIP); });
  ASSERT_TRUE(player.Done(win));
  player.Restart();
  ASSERT_TRUE(player.Await([&] { return player.CanPress(SKIP); }, 5)) << "the outro is not taken up";
  EXPECT_EQ(player.Room(), room);
  EXPECT_FALSE(player.Sees("obj_int_taskpanel"));
  player.Click(SKIP);
  ASSERT_TRUE(player.Await([&] { return player.Room() == "rm_credits"; }, 5));
  EXPECT_FALSE(Of("vid_rescue_outro").Get("playing").IsSet()) << "the skipped video still runs";
  const Value tint = Of(room).Get("tint");
  EXPECT_EQ(tint.At(0).Number(), 0);
  // Past the video's own end: the credits are not begun again, and lead on to the menu.
  player.Wait(13);
  EXPECT_EQ(player.Room(), "rm_credits");
  EXPECT_TRUE(player.Done(win));
}

}  // namespace
}  // namespace play
