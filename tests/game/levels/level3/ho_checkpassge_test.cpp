/*
 * Plays the checkpassge scene through a simulated player, once in the story and once in the
 * replay, and checks that signs are found one kind at a time. The fixture turns a kind and a copy
 * into object names and reads the tablet's counter and picture back as text. The tests press
 * signs, let the scene settle and compare what is shown with the win record, where the finds, the
 * current kind and its count are kept. Restarted and hand-made saves then show that this state is
 * rebuilt from the finds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/level3/chapter3.h"
#include "support/scene_test.h"

namespace play {
namespace {

using engine::Format;

constexpr int KINDS = 4;
constexpr int COPIES = 3;

class Passage : public SceneTest {
 protected:
  Passage() : SceneTest(level3::WithItsScenes) {}

  std::string Symbol(int kind, int copy) const { return Sprite(Format("symbol{}_{}", kind, copy)); }
  std::string Light(int kind, int copy) const { return Sprite(Format("light{}_{}", kind, copy)); }
  std::string Counter() { return Field(Name("txt", "taskpanel"), "shown_text"); }
  std::string Picture() { return Field(Sprite("taskpanel"), "res"); }
  // A missing text becomes an empty string, so a wrong object name fails the comparison instead of
  // reading an empty optional.
  std::string Field(const std::string& object, const char* field) {
    return player.Drive().Object(object).Get(field).Text().value_or("");
  }
  static std::string KindPicture(int kind) {
    return Format("assets/levels/level3/ho_checkpassge/layers/inv/inv{}", kind);
  }
  // Starts at kind 1, so it needs a passage with nothing found. The settling after each third sign
  // matters: presses are locked while the tablet turns, and the next kind cannot be pressed until
  // it has.
  void FindKinds(int kinds) {
    for (int kind = 1; kind <= kinds; ++kind) {
      for (int copy = 1; copy <= COPIES; ++copy) player.Click(Symbol(kind, copy));
      player.Settle();
    }
  }
};

PLAY_IN_STORY_AND_REPLAY(Passage, "checkpassge");

TEST_P(Passage, OnlyTheSoughtKindIsFoundAndTheTabletTurnsToTheNext) {
  for (int kind = 1; kind <= KINDS; ++kind) {
    for (int copy = 1; copy <= COPIES; ++copy) EXPECT_EQ(player.CanPress(Symbol(kind, copy)), kind == 1);
  }
  EXPECT_EQ(Picture(), KindPicture(1));

  // The middle copy goes first, which shows that the order within a kind is free; three sought
  // less one found gives x2.
  player.Click(Symbol(1, 2));
  player.Settle();
  EXPECT_EQ(Counter(), "x2");
  EXPECT_FALSE(player.Exists(Light(1, 2)));
  EXPECT_TRUE(player.Exists(Light(1, 1)));
  player.Click(Symbol(1, 1));
  player.Settle();
  EXPECT_EQ(Counter(), "x1");
  player.Look(word + "-midway");

  player.Click(Symbol(1, 3));
  // Read without settling, because x0 is shown just until the tablet has turned to the next kind's
  // x3.
  EXPECT_EQ(Counter(), "x0");
  EXPECT_TRUE(player.Locked()) << "a sign can be pressed while the tablet turns";
  player.Wait(0.31);
  EXPECT_EQ(Picture(), KindPicture(2)) << "the tablet changed before it was edge-on";
  player.Wait(0.35);
  EXPECT_FALSE(player.Locked());
  EXPECT_EQ(Counter(), "x3");
  player.Settle();
  for (int copy = 1; copy <= COPIES; ++copy) {
    EXPECT_TRUE(player.CanPress(Symbol(2, copy)));
    EXPECT_FALSE(player.CanPress(Symbol(3, copy)));
  }
  // The count is of finds within the current kind, so it falls back to 0 when the kind moves from
  // 1 to 2, while the counter shows what is left.
  EXPECT_EQ(player.Record(win).Get("current").Int(), 2);
  EXPECT_EQ(player.Record(win).Get("current_count").Int(), 0);
}

// The passage ends as every scene does, with its win panel, which has no prize to take and only goes on;
// once it is closed the way is open.
TEST_P(Passage, TheLastSignChimesAndShowsTheWinPanelBeforeOpeningTheWay) {
  FindKinds(KINDS - 1);
  for (int copy = 1; copy < COPIES; ++copy) player.Click(Symbol(KINDS, copy));
  player.Settle();
  // Taken before the last press, so that anything the ending handed out would show as a
  // difference.
  const Names held = player.Inventory();
  player.Click(Symbol(KINDS, COPIES));
  EXPECT_EQ(Counter(), "x0");
  if (InStory()) {
    EXPECT_TRUE(player.Await([&] { return player.Sees("obj_int_dialog_ho"); })) << "no win panel";
    EXPECT_EQ(Field("txt_int_dialog_ho_button", "text"), "str_int_dialog_ho_button_on")
        << "it offers a prize";
    EXPECT_TRUE(player.Sees("txt_int_dialog_ho_none")) << "an empty middle, like a prize that failed to draw";
    player.Wait(0.8);
    player.Look("checkpassge-won");
  }
  player.Settle();
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
  // One past the last kind, 4 + 1, marks a passage with nothing left to seek.
  EXPECT_EQ(player.Record(win).Get("current").Int(), 5);
  if (BackInMysteryRoom(player)) return;
  EXPECT_TRUE(player.Done(win));
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_ho_win"), 1) << "the end says nothing";
  EXPECT_EQ(player.Room(), "rm_templeofelements");
  EXPECT_EQ(player.Inventory(), held) << "the passage gives nothing";
}

// Two kinds found and two signs of the third, and the game started again.
TEST_P(Passage, AResumedPassageSeeksTheKindItWasLeftAt) {
  FindKinds(2);
  player.Click(Symbol(3, 1));
  player.Click(Symbol(3, 3));
  player.Settle();
  Restart();

  EXPECT_EQ(Picture(), KindPicture(3));
  EXPECT_EQ(Counter(), "x1");
  for (int kind = 1; kind <= KINDS; ++kind) {
    for (int copy = 1; copy <= COPIES; ++copy) {
      // Kinds 1 and 2 are whole and kind 3 lacks copy 2, so that sign alone may be pressed.
      const bool found = kind < 3 || (kind == 3 && copy != 2);
      EXPECT_EQ(player.Exists(Light(kind, copy)), !found) << kind << copy;
      EXPECT_EQ(player.CanPress(Symbol(kind, copy)), kind == 3 && copy == 2) << kind << copy;
    }
  }
  MakeMove(player, word);
  EXPECT_EQ(Picture(), KindPicture(4));
  EXPECT_EQ(Counter(), "x3");
}

// The finds say where the passage stands, whatever the record's own fields claim.
TEST_P(Passage, ALoadTrustsTheFindsOverTheSavedKind) {
  Value finds = Value::List{};
  for (const auto& [kind, copy] : {std::pair{1, 1}, {1, 3}, {2, 2}}) {
    finds.Append(Value::Table{{"task", Format("symbol{}_{}", kind, copy)}, {"object", Symbol(kind, copy)}});
  }
  // The saved kind 7 is beyond the four there are and the count is negative, while the finds hold
  // two signs of kind 1 and one of kind 2. The load must therefore come out at kind 1.
  drive::DriverOptions saved = SavedWith(
      Value::Table{{"start", 1}, {"done", 0}, {"found", finds}, {"current", 7}, {"current_count", -2}});
  (*saved.profile)["progress"][InStory() ? "std" : "scr"]["opn_" + word] = Value::Table{{"done", 1}};
  Player resumed(level3::WithItsScenes(saved), LevelName());
  resumed.Settle();
  EXPECT_TRUE(resumed.CanPress(Symbol(1, 2)));
  EXPECT_FALSE(resumed.CanPress(Symbol(2, 1)));
  EXPECT_EQ(resumed.Record(win).Get("current").Int(), 1);

  resumed.Click(Symbol(1, 2));
  resumed.Settle();
  // Sign 2 of kind 2 was found ahead of its turn and still counts: once kind 1 is whole, kind 2
  // opens with one found and 3 - 1 = 2 to go.
  EXPECT_EQ(resumed.Drive().Object(Name("txt", "taskpanel")).Get("shown_text").Text(), "x2");
  EXPECT_EQ(resumed.Record(win).Get("current_count").Int(), 1);
  EXPECT_FALSE(resumed.CanPress(Symbol(2, 2)));
  EXPECT_TRUE(resumed.CanPress(Symbol(2, 3)));
}

}  // namespace
}  // namespace play
