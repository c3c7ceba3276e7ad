#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "game/levels/levelext/chapterext.h"
#include "support/saved_game.h"
#include "support/scene_test.h"
#include "support/story.h"

namespace play {
namespace {

using testing::Contains;

class Aquarium : public SceneTest {
 protected:
  Aquarium() : SceneTest(levelext::WithItsScenes) {}

  std::string Place(const char* tool) const { return Name("obj", std::string("use_") + tool); }
  int Clinks() { return player.Drive().Audio().TimesPlayed("aud_clk_tin"); }
  // Whether the task still waits for its tool, as its saved record says.
  bool Marked(const std::string& task) {
    return !player.Record(win).Get("unmark").Get(task).Get("done").IsSet();
  }
  void Use(const char* tool) {
    player.Drag(Sprite(tool), Place(tool));
    player.Settle();
  }
};

PLAY_IN_STORY_AND_REPLAY(Aquarium, "acquarium");

// The oyster opens to its pearl, at once, and the scroll once the hammer has broken its bottle; a tool let go
// elsewhere changes nothing and can be taken up again. The pearl clinks wherever it is let go. What a place
// said it lacked goes once its tool is there.
TEST_P(Aquarium, TheOysterAndTheScrollWaitForTheirTools) {
  EXPECT_TRUE(player.Sees(Sprite("oyster")));
  EXPECT_TRUE(player.Sees(Sprite("scroll")));
  EXPECT_FALSE(player.CanPress(Sprite("oyster")));
  EXPECT_FALSE(player.CanPress(Sprite("scroll")));
  EXPECT_TRUE(Marked("oyster") && Marked("scroll"));
  player.Look(word + "-start");

  const int clinks = Clinks();
  player.DragTo(Sprite("pearl"), {300, 200});
  player.Settle();
  EXPECT_EQ(Clinks(), clinks + 1);
  EXPECT_TRUE(player.CanPress(Sprite("pearl")));
  EXPECT_FALSE(player.CanPress(Sprite("oyster")));
  EXPECT_EQ(Answer(player, [&] { player.Click(Place("pearl")); }), "bbt_acquarium_use_pearl");
  Use("pearl");
  EXPECT_EQ(Shown(player), "") << "the oyster still says it is shut";
  EXPECT_EQ(Clinks(), clinks + 2);
  EXPECT_FALSE(player.Exists(Sprite("pearl")));
  EXPECT_FALSE(player.Exists(Sprite("oyster_over")));
  EXPECT_FALSE(Marked("oyster"));
  player.Click(Sprite("oyster"));
  player.Settle();
  EXPECT_TRUE(player.Record(win).Get("found").Items().size() == 1);

  player.DragTo(Sprite("hammer"), {800, 420});
  player.Settle();
  EXPECT_TRUE(player.CanPress(Sprite("hammer")));
  EXPECT_EQ(Answer(player, [&] { player.Click(Place("hammer")); }), "bbt_acquarium_use_hammer");
  player.Drag(Sprite("hammer"), Place("hammer"));
  EXPECT_TRUE(player.Locked()) << "while the bottle breaks";
  EXPECT_TRUE(Marked("scroll"));
  player.Wait(0.5);
  player.Look(word + "-hammer");
  player.WaitUntilFree();
  EXPECT_EQ(Shown(player), "") << "the bottle still says it wants breaking";
  EXPECT_FALSE(Marked("scroll"));
  EXPECT_TRUE(player.CanPress(Sprite("scroll")));
  EXPECT_TRUE(player.Sees(Sprite("scroll_over")));
  EXPECT_FALSE(player.Exists(Name("anm", "use_hammer")));
}

// A tool taken up by a click says what it is for, and a press on its place then puts it there.
TEST_P(Aquarium, AToolTakenUpByAClickSaysWhatItIsFor) {
  for (const char* tool : {"pearl", "hammer"}) {
    SCOPED_TRACE(tool);
    EXPECT_EQ(Answer(player, [&] { player.Click(Sprite(tool)); }),
              engine::Format("bbt_acquarium_{}_lifted", tool));
    player.Click(Place(tool));
    player.Settle();
    EXPECT_FALSE(player.Exists(Sprite(tool)));
    EXPECT_EQ(Shown(player), "") << "what it was for is done";
  }
  EXPECT_FALSE(Marked("oyster") || Marked("scroll"));
}

// A tool let go stays where it was let go; off the screen or under the task list, it stays where the player
// can reach it again.
TEST_P(Aquarium, AToolLetGoElsewhereStaysInReach) {
  const struct {
    const char* where;
    Vec2 at;
    bool stays = false;
  } drops[] = {{"on the sand", {820, 520}, true},
               {"under the task list", {512, 740}},
               {"past the left edge", {-160, 300}},
               {"past the top", {600, -40}},
               {"past the right edge", {1300, 500}}};
  for (const char* tool : {"pearl", "hammer"}) {
    for (const auto& drop : drops) {
      player.DragTo(Sprite(tool), drop.at);
      player.Settle();
      ASSERT_TRUE(player.CanPress(Sprite(tool))) << tool << " " << drop.where;
      const Vec2 kept = player.Center(Sprite(tool));
      EXPECT_LT(kept.y, 640) << tool << " " << drop.where;
      EXPECT_GE(kept.x, 0) << tool << " " << drop.where;
      EXPECT_LE(kept.x, 1024) << tool << " " << drop.where;
      if (drop.stays) {
        EXPECT_LT(std::hypot(kept.x - drop.at.x, kept.y - drop.at.y), 40) << tool;
      }
    }
    Use(tool);
    EXPECT_FALSE(player.Exists(Sprite(tool))) << tool;
  }
}

// A tool let go on the other tool's place, as the hammer on the shut oyster, does not lie across it as if it
// were used there: it goes back to where it was taken up, and says what it is for.
TEST_P(Aquarium, AToolLetGoOnTheOtherToolsPlaceGoesBack) {
  for (const bool clicked : {false, true}) {
    for (const auto& [tool, other] : {std::pair{"hammer", "pearl"}, std::pair{"pearl", "hammer"}}) {
      SCOPED_TRACE(engine::Format("{} {}", tool, clicked ? "clicked" : "dragged"));
      const Vec2 lay = player.Center(Sprite(tool));
      const std::string said = Answer(player, [&] {
        if (clicked) {
          player.Click(Sprite(tool));
          player.Settle();
          player.Click(Place(other));
        } else {
          player.DragTo(Sprite(tool), player.Center(Place(other)));
        }
      });
      player.Settle();
      const Vec2 kept = player.Center(Sprite(tool));
      EXPECT_LT(std::hypot(kept.x - lay.x, kept.y - lay.y), 2);
      EXPECT_EQ(said, engine::Format("bbt_acquarium_{}_strayed", tool));
    }
  }
  EXPECT_TRUE(Marked("oyster") && Marked("scroll"));
}

// In the story the cat sits in the corner below the scene: a tool let go on her is kept clear of her.
TEST(AquariumWithThePet, AToolLetGoOnThePetStaysInReach) {
  drive::DriverOptions options = SavedBefore(CHAPTER_EXT, "win_acquarium", "ho_acquarium");
  options.width = engine::NARROW_WIDTH;
  Player player(options, "levelext");
  player.Settle();
  ASSERT_TRUE(player.Sees("obj_cat_clk_normal"));
  for (const char* tool : {"spr_acquarium_pearl", "spr_acquarium_hammer"}) {
    player.DragTo(tool, player.Center("obj_cat_clk_normal"));
    player.Settle();
    EXPECT_TRUE(player.CanPress(tool)) << tool;
  }
}

// A load keeps what the tools freed: the pearl, the cover and the hammer stay gone, and the freed things can
// be found; the hint leads to a tool before its use and to the freed thing after it.
TEST_P(Aquarium, WhatTheToolsFreedIsKeptAfterALoad) {
  const auto hint = [this](const std::string& task) {
    const Value tasks = player.Drive().Tasks();
    for (const Value& line : tasks.Items()) {
      if (line.Get("name").Text() != "tsk_acquarium_" + task) continue;
      for (const Value& group : line.Get("hint").Items()) {
        const std::string first = group.At(0).Text().value_or("");
        if (player.Drive().Object(first).Get("input").IsSet()) return first;
      }
    }
    return std::string();
  };
  EXPECT_EQ(hint("oyster"), Sprite("pearl"));
  EXPECT_EQ(hint("scroll"), Sprite("hammer"));
  Use("pearl");
  Use("hammer");
  EXPECT_EQ(hint("oyster"), Sprite("oyster"));
  Restart();
  for (const char* gone : {"pearl", "oyster_over", "hammer"})
    EXPECT_FALSE(player.Exists(Sprite(gone))) << gone;
  EXPECT_FALSE(player.Exists(Place("pearl")));
  EXPECT_FALSE(Marked("oyster") || Marked("scroll"));
  EXPECT_EQ(hint("scroll"), Sprite("scroll"));
  player.Look(word + "-resumed");
  player.Click(Sprite("oyster"));
  player.Click(Sprite("scroll"));
  player.Settle();
  EXPECT_EQ(player.Record(win).Get("found").Items().size(), 2);
}

// Twelve finds win the scene: the story gives the fear symbol and lights the cursed king's attribute, again
// at every load; the replay goes back to the mystery room.
TEST_P(Aquarium, TwelveFindsWin) {
  Solve(player, word);
  player.Settle();
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
  if (BackInMysteryRoom(player)) return;
  EXPECT_EQ(player.Room(), "rm_palaces");
  for (const bool restarted : {false, true}) {
    if (restarted) Restart();
    EXPECT_THAT(player.Inventory(), Contains("inv_fearsymbol"));
    EXPECT_EQ(player.Drive().Object("spr_cursedkingattribute_plus").Get("res").Text(),
              "assets/levels/common/common_res/plus");
  }
}

}  // namespace
}  // namespace play
