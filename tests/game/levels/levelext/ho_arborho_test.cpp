#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "game/levels/levelext/chapterext.h"
#include "support/scene_test.h"
#include "support/story.h"

namespace play {
namespace {

using testing::ElementsAre;

class Arbor : public SceneTest {
 protected:
  Arbor() : SceneTest(levelext::WithItsScenes) {}

  std::string Sought(int n) const { return Numbered("obj_", n); }
  std::string Icon(int n) const { return Numbered("taskpanel_obj_", n); }
  std::string ChestGate() const { return Name("gzz", "arbor_chest"); }

  // What can be found in the scene itself, with no zone open.
  std::vector<int> Findable() { return PressableNumbers("obj_"); }
  void FindQuickly(std::initializer_list<int> numbers) { PressQuickly("obj_", numbers); }
  void UseKey() {
    player.Drag(Sprite("key"), Name("obj", "use_key"));
    player.Settle();
  }
  void OpenChest() {
    player.Click(ChestGate());
    player.Settle();
  }
};

PLAY_IN_STORY_AND_REPLAY(Arbor, "arborho");

// Finds closer together than a slide still leave the next six in their places, also after a load.
TEST_P(Arbor, QuickFindsLeaveTheStripPacked) {
  EXPECT_THAT(Findable(), ElementsAre(4, 5, 6));  // 1 to 3 lie in the chest and behind the paper
  EXPECT_FALSE(player.CanPress(ChestGate()));
  std::set<std::string> pictures;
  for (int n = 1; n <= 12; ++n) pictures.insert(*player.Drive().Object(Icon(n)).Get("res").Text());
  EXPECT_EQ(pictures.size(), 12) << "each icon is a thing of its own";
  player.Look(word + "-start");

  FindQuickly({5, 4, 6});
  player.Wait(1.5);
  for (const bool restarted : {false, true}) {
    if (restarted) Restart();
    EXPECT_THAT(Findable(), ElementsAre(7, 8, 9));
    const auto x = [&](int n) { return player.Center(Icon(n)).x; };
    EXPECT_NEAR(x(9) - x(1), 5 * 90, 0.01);  // 1, 2, 3, 7, 8, 9
    EXPECT_NEAR(x(10) - x(9), 90, 0.01);
  }
}

// What hangs from the beam takes its cord with it; what still hangs keeps its own, also after a load.
TEST_P(Arbor, AFoundThingTakesItsCord) {
  EXPECT_TRUE(player.Sees(Sprite("cord_5")));
  FindQuickly({5});
  player.Wait(1.5);
  for (const bool restarted : {false, true}) {
    if (restarted) Restart();
    EXPECT_FALSE(player.Sees(Sprite("cord_5")));
    EXPECT_TRUE(player.Sees(Sprite("cord_9")));
  }
}

// A key let go anywhere but on the lock stays where the player can reach it again.
TEST_P(Arbor, AKeyLetGoElsewhereStaysInReach) {
  const struct {
    const char* where;
    Vec2 at;
  } drops[] = {
      {"in the grass", {700, 500}}, {"under the task panel", {512, 740}}, {"past the edge", {-160, 300}}};
  for (const auto& drop : drops) {
    player.DragTo(Sprite("key"), drop.at);
    player.Settle();
    ASSERT_TRUE(player.CanPress(Sprite("key"))) << drop.where;
    const Vec2 kept = player.Center(Sprite("key"));
    EXPECT_LT(kept.y, 640) << drop.where;
    EXPECT_GE(kept.x, 0) << drop.where;
    EXPECT_FALSE(player.CanPress(ChestGate())) << drop.where;
  }
  EXPECT_EQ(Saved("use_key").ToJson(), InStory() ? "null" : "false");

  UseKey();
  EXPECT_FALSE(player.Exists(Sprite("key")));
  EXPECT_TRUE(player.CanPress(ChestGate()));
  EXPECT_TRUE(Saved("use_key").IsSet());
  Restart();
  EXPECT_FALSE(player.Exists(Sprite("key")));
  EXPECT_TRUE(player.Sees(Sprite("open_chest")));
  EXPECT_TRUE(player.CanPress(ChestGate()));
}

// A click takes the key up where it lies, lifted so that the hand is seen to hold it, and she says where it
// goes; a drag from there still carries it to the lock.
TEST_P(Arbor, AKeyClickedUpLooksLiftedAndIsStillDraggedToTheLock) {
  const auto size = [&] { return player.Drive().Object(Sprite("key")).Get("scale_x").Number().value_or(0); };
  const double lying = size();
  const Vec2 at = player.Center(Sprite("key"));
  player.Click(Sprite("key"));
  EXPECT_GT(size(), lying * 1.1);
  player.Wait(0.5);
  EXPECT_EQ(Shown(player), "bbt_arborho_key");
  player.Drive().Press(at);
  player.Drive().Move(at + Vec2{-40, -20});
  player.Drive().Release(player.Center(Name("obj", "use_key")));
  player.Settle();
  EXPECT_FALSE(player.Exists(Sprite("key")));
  EXPECT_TRUE(player.CanPress(ChestGate()));
}

// What she said of the locked chest goes when the key opens it.
TEST_P(Arbor, TheChestsLockedLineGoesWithTheLock) {
  const auto bar_down = [&] {
    return player.Drive().Object("obj_int_blackbartext").Get("pos_y").Number().value_or(0) < 0;
  };
  player.Click(Name("obj", "use_key"));
  player.Wait(1);
  ASSERT_FALSE(bar_down());
  UseKey();
  player.Wait(1);
  EXPECT_TRUE(bar_down());
}

// The second thing taken from the chest closes it; the gate then leads to the empty chest, until a load.
TEST_P(Arbor, TheEmptiedChestClosesAndIsGoneAfterALoad) {
  UseKey();
  OpenChest();
  player.Look(word + "-chest");
  player.Click(Sought(1));
  player.Settle();
  EXPECT_THAT(player.Zones(), ElementsAre("zz_arbor_chest"));
  player.Click(Sought(3));
  player.Settle();
  EXPECT_THAT(player.Zones(), testing::IsEmpty());
  EXPECT_TRUE(player.CanPress(ChestGate()));

  player.Click(Sprite("paper"));
  player.Settle();
  EXPECT_THAT(player.Zones(), ElementsAre("zz_arbor_paper"));
  player.Look(word + "-paper");
  player.Click(Sought(2));
  player.Settle();

  Restart();
  EXPECT_FALSE(player.Exists(ChestGate()));
  // Three gone from the front of the strip: 4 to 9 are the six.
  EXPECT_THAT(Findable(), ElementsAre(4, 5, 6, 7, 8, 9));
}

// The last find, made in the chest, closes it as the scene is won. The story hands out the light crystal,
// again at every load; the replay leads back to the mystery room.
TEST_P(Arbor, TheLastFindInTheChestWinsTheScene) {
  for (int n = 4; n <= 12; ++n) {
    player.Click(Sought(n));
    player.Settle();
  }
  player.Click(Sprite("paper"));
  player.Settle();
  player.Click(Sought(2));
  player.Settle();
  player.Click("obj_int_frame_subroom_button_zz_arbor_paper");
  player.Settle();
  UseKey();
  OpenChest();
  player.Click(Sought(1));
  player.Settle();
  player.Click(Sought(3));
  player.Settle();
  EXPECT_THAT(player.Zones(), testing::IsEmpty());
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
  if (BackInMysteryRoom(player)) return;
  EXPECT_TRUE(player.Done(win));
  EXPECT_EQ(player.Room(), "rm_summercastle4");
  EXPECT_THAT(player.Inventory(), testing::Contains("inv_lightcrystal"));
  Restart();
  EXPECT_THAT(player.Inventory(), testing::Contains("inv_lightcrystal"));
  EXPECT_EQ(player.Room(), "rm_summercastle4");
}

}  // namespace
}  // namespace play
