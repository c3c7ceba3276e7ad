#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene.h"
#include "game/levels/level2/chapter2.h"
#include "support/scene_test.h"

namespace play {
namespace {

using engine::Format;

constexpr const char* TOOLS[] = {"wedge", "hammer", "tobacco", "matches"};

class Tent : public SceneTest {
 protected:
  std::string UsePlace(std::string_view tool) const { return Name("obj", Format("use_{}", tool)); }
  // The tool's line, said as it is taken up, is sent off after.
  void Use(std::string_view tool) {
    player.Drag(Sprite(tool), UsePlace(tool));
    player.Settle();
    if (player.CanPress("obj_int_blackbartext_transpanent")) DismissRemark();
  }
  engine::Object SceneObject(const std::string& name) { return player.Drive().GetEngine().scene[name]; }
  bool Unmarked(const char* task) { return Saved("unmark").Get(task).Get("done").IsSet(); }
  std::string Remark() {
    const Value bar = player.Drive().Object("txt_int_blackbartext");
    return player.Sees("txt_int_blackbartext") ? bar.Get("text").Text().value_or("") : "";
  }
  void DismissRemark() {
    player.Click("obj_int_blackbartext_transpanent");
    player.Settle();
  }
};

PLAY_IN_STORY_AND_REPLAY(Tent, "tentroom");

TEST_P(Tent, NoToolLiesOverAFind) {
  constexpr int FINDS = 16;
  int finds = 0;
  const Value tasks = player.Drive().Tasks();
  for (const Value& task : tasks.Items()) {
    const std::string name = task.Get("name").Text()->substr(std::string_view("tsk_tentroom_").size());
    for (const Value& group : task.Get("hint").Items()) {
      const std::string find = *group.At(0).Text();
      if (!find.starts_with(Sprite(name))) continue;
      ++finds;
      for (const char* tool : TOOLS)
        EXPECT_FALSE(SceneObject(Sprite(tool)).Overlaps(find)) << tool << " over " << find;
    }
  }
  EXPECT_EQ(finds, FINDS);
}

// The way back to the ruins says so over its arrow, which leads there at a press; a replay has neither.
TEST_P(Tent, TheWayOutSaysItLeaves) {
  const std::string leave = Name("txt", "leave");
  const std::string exit = Name("grm", "ruins");
  EXPECT_EQ(player.Sees(leave), InStory());
  EXPECT_EQ(player.CanPress(exit), InStory());
  if (!InStory()) return;
  EXPECT_EQ(player.Drive().Object(leave).Get("text").Text(), "str_ho_scene_leave");
  const Value tasks = player.Drive().Tasks();
  for (const Value& task : tasks.Items()) {
    for (const Value& group : task.Get("hint").Items())
      EXPECT_FALSE(SceneObject(leave).Overlaps(*group.At(0).Text())) << "over " << *group.At(0).Text();
  }
  player.Look("tentroom-way-out");
  player.Click(exit);
  player.Settle();
  EXPECT_EQ(player.Room(), "rm_ruins");
}

// A tool says where it goes as it is taken up. The second tool of a chain on its place before the first
// says what is missing; any tool let go elsewhere goes back where it lay. Neither locks or changes a step.
TEST_P(Tent, AToolSaysWhereItGoesAndOutOfTurnOrOffItsPlaceGoesHome) {
  const struct {
    const char* tool;
    std::string target;
    const char* remark;
  } drops[] = {{"hammer", UsePlace("hammer"), "bbt_tentroom_hammer_early"},
               {"matches", UsePlace("matches"), "bbt_tentroom_matches_early"},
               {"wedge", Sprite("owl"), "bbt_tentroom_carry_wedge"},
               {"tobacco", Sprite("bread"), "bbt_tentroom_carry_tobacco"}};
  for (const auto& drop : drops) {
    SCOPED_TRACE(drop.tool);
    const Vec2 home = player.Center(Sprite(drop.tool));
    // A click takes it up into the hand, and a second one puts it down where it lay.
    player.Click(Sprite(drop.tool));
    EXPECT_EQ(Remark(), Format("bbt_tentroom_carry_{}", drop.tool));
    player.ClickAt(home);
    DismissRemark();
    player.Drag(Sprite(drop.tool), drop.target);
    EXPECT_FALSE(player.Locked());
    player.Settle();
    EXPECT_EQ(Remark(), drop.remark);
    DismissRemark();
    EXPECT_EQ(player.Center(Sprite(drop.tool)), home);
    EXPECT_TRUE(player.Sees(Sprite(drop.tool) + "_shadow"));
    EXPECT_TRUE(player.CanPress(Sprite(drop.tool)));
  }
  EXPECT_FALSE(player.CanPress(Sprite("axe")));
  EXPECT_FALSE(player.CanPress(Sprite("pipe")));
  EXPECT_FALSE(Saved("wedge").IsSet());
  EXPECT_FALSE(Saved("tobacco").IsSet());
}

// As its line says, a tool taken up by a click is in the hand: it rides on the pointer by its middle, even
// when it was taken by an edge and before the hand moves, and a click on its place puts it in.
TEST_P(Tent, AToolTakenUpByAClickRidesOnThePointerAndGoesInAtTheNextClickOnItsPlace) {
  const Vec2 edge = player.Center(Sprite("tobacco")) + Vec2{14, 10};
  player.ClickAt(edge);
  EXPECT_EQ(Remark(), "bbt_tentroom_carry_tobacco");
  EXPECT_LT((player.Center(Sprite("tobacco")) - edge).Length(), 1);
  player.Drive().Move(Vec2{300, 200});
  EXPECT_LT((player.Center(Sprite("tobacco")) - Vec2{300, 200}).Length(), 1);
  player.Click(UsePlace("tobacco"));
  player.Settle();
  EXPECT_TRUE(Saved("tobacco").IsSet());
  EXPECT_FALSE(player.Exists(Sprite("tobacco")));
}

TEST_P(Tent, TheStuckAxeAsksForTheWedgeAndThenTheHammer) {
  player.Click(UsePlace("wedge"));
  EXPECT_EQ(Remark(), "bbt_tentroom_use_wedge");
  DismissRemark();
  Use("wedge");
  EXPECT_FALSE(player.CanPress(Sprite("axe")));
  // The wedge in says so, and what it waits for.
  player.Settle();
  EXPECT_EQ(Remark(), "bbt_tentroom_wedge_in");

  player.Click(UsePlace("hammer"));
  EXPECT_EQ(Remark(), "bbt_tentroom_use_hammer");
  DismissRemark();
  Use("hammer");
  EXPECT_FALSE(player.Exists(UsePlace("wedge")));
  EXPECT_FALSE(player.Exists(UsePlace("hammer")));
  EXPECT_TRUE(Unmarked("axe"));
  player.Click(Sprite("axe"));
  player.Settle();
  EXPECT_EQ(Saved("found").At(0).Get("object").Text(), Sprite("axe"));
}

// While the pipe wants its tobacco, the things that might be taken for the pouch each say that they are not.
TEST_P(Tent, WhatLooksLikeTheTobaccoPouchSaysItIsNot) {
  if (!InStory()) GTEST_SKIP() << "the replay's tent says nothing";
  for (const char* thing : {"honey", "salt"}) {
    SCOPED_TRACE(thing);
    player.Click(Name("obj", Format("clk_{}", thing)));
    EXPECT_EQ(Remark(), Format("bbt_tentroom_{}", thing));
    DismissRemark();
  }
}

TEST_P(Tent, EachHalfOfAChainIsThereAgainAfterALoad) {
  Use("wedge");
  Use("tobacco");
  Restart();
  EXPECT_TRUE(player.Sees(Sprite("wedge_use")));
  EXPECT_FALSE(player.Exists(Sprite("wedge")));
  EXPECT_FALSE(player.Exists(Sprite("tobacco")));
  EXPECT_TRUE(player.CanPress(UsePlace("hammer")));
  EXPECT_TRUE(player.CanPress(UsePlace("matches")));
  EXPECT_FALSE(Unmarked("axe"));
  EXPECT_FALSE(player.CanPress(Sprite("pipe")));

  Use("hammer");
  Use("matches");
  Restart();
  EXPECT_TRUE(player.CanPress(Sprite("axe")));
  EXPECT_FALSE(player.Exists(Name("anm", "axe_click")));
  EXPECT_TRUE(player.Sees(Name("pfx", "smoke")));
  player.Click(Sprite("pipe"));
  player.Settle();
  EXPECT_FALSE(player.Exists(Name("anm", "use_matches")));
  EXPECT_FALSE(player.Exists(Name("pfx", "smoke")));

  Restart();
  EXPECT_FALSE(player.Sees(Sprite("pipe")));
  EXPECT_FALSE(player.Exists(Name("anm", "use_matches")));
  EXPECT_FALSE(player.Exists(Name("pfx", "smoke")));
}

// A save between a chain's last step and its field keeps the further of the two: the axe is free, and no tool
// of its chain lies about to be used once more.
TEST_P(Tent, AMarkSavedAheadOfItsStepsFreesTheObject) {
  drive::DriverOptions saved = SavedWith(Value::Table{
      {"start", 1},
      {"found", Value::List{}},
      {"unmark", Value::Table{{"axe", Value::Table{{"done", 1}}}, {"pipe", Value::Table{{"done", 1}}}}},
      {"wedge", false},
      {"tobacco", false}});
  (*saved.profile)["progress"][InStory() ? "std" : "scr"]["opn_" + word] = Value::Table{{"done", 1}};
  Player loaded(saved, LevelName());
  loaded.Settle();
  for (const char* tool : TOOLS) EXPECT_FALSE(loaded.Exists(Sprite(tool))) << tool;
  EXPECT_TRUE(loaded.CanPress(Sprite("axe")));
  EXPECT_TRUE(loaded.CanPress(Sprite("pipe")));
  EXPECT_FALSE(loaded.Exists(UsePlace("tobacco")));
}

// The story's win hands out the axe, to be opened in the bar; the replay's goes back to the mystery room.
TEST_P(Tent, TheLastFindGivesTheAxeThatOpensInTheBar) {
  Solve(player, word);
  player.Settle();
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
  if (BackInMysteryRoom(player)) return;
  EXPECT_EQ(player.Room(), "rm_ruins");
  EXPECT_FALSE(player.Exists("gho_ruins_tentroom"));
  for (const bool restarted : {false, true}) {
    if (restarted) player.Restart();
    EXPECT_THAT(player.Inventory(), testing::Contains("inv_axe")) << restarted;
    EXPECT_TRUE(player.Drive().Object("inv_axe").Get("draggable").IsSet()) << restarted;
  }
}

}  // namespace
}  // namespace play
