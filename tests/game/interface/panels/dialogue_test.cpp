/*
 * Plays short talks over a figure in the grove and checks what can be seen and pressed while they
 * run, as they end and when they are skipped. Phrases are numbered from 1 by their place in the
 * list, and the text on show follows that number, so the third phrase reads str_grove_talk_3. The
 * end callback raises a counter in the fixture, which the closing check reads together with the
 * state of the room.
 */
#include "game/rules/dialogue.h"

#include "game/interface/frame/interface.h"
#include "panel_fixture.h"

namespace game {
namespace {

using enum PhraseType;

constexpr char GO_ON[] = "obj_int_dialog_character_input";
constexpr char SKIP[] = "obj_int_dialog_character_skip";
constexpr char FIRST_CHOICE[] = "spr_int_dialog_character_choise_1";

class DialogueTest : public PanelTest {
 protected:
  // Returns 0.7 s into the talk, when it has come in whole; a test of the coming in itself has to
  // open the talk directly.
  void Start(std::vector<Phrase> phrases) {
    level().dialogue.DialogCharacterStart(
        "talk", std::move(phrases), [this] { ++ends; }, "spr_grove_figure");
    Wait(0.7);
  }
  std::string Said() { return TextId("txt_int_dialog_character"); }
  // A count of exactly 1 catches a callback that is lost as well as one that runs twice. The rest
  // shows that the room takes presses again and that no modal is left open.
  void ExpectEndedOnce() {
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Sees("spr_grove_figure"));
    EXPECT_TRUE(CanPress("spr_grove_figure"));
    EXPECT_TRUE(CanPress("int_button_menu"));
    EXPECT_FALSE(level().interface.TopModal());
  }

  int ends = 0;
};

TEST_F(DialogueTest, PlaysPhraseByPhrase) {
  int handed_out = 0;
  Start({{.character = "granny", .only_one = true}, {.character = "tim", .func_fin = [&] { ++handed_out; }}});
  EXPECT_EQ(Said(), "str_grove_talk_1");
  EXPECT_TRUE(Sees("vid_grove_talk_1"));
  EXPECT_FALSE(Sees("obj_grove_talk_tim"));
  // Swapped in for the picture only, so the first phrase's text has to be checked before this; the
  // next phrase sets its own.
  Find("txt_int_dialog_character").SetText("str_diary_page_std_1");
  Look("dialogue");

  Click("obj_int_dialog_character_continue");
  EXPECT_EQ(Said(), "str_grove_talk_2");
  EXPECT_TRUE(Sees("obj_grove_talk_tim"));
  EXPECT_FALSE(Sees("obj_grove_talk_granny"));
  EXPECT_EQ(driver().Audio().TimesPlayed("aud_talk_2_voc"), 1);
  Click(GO_ON);
  EXPECT_EQ(handed_out, 1);
  ExpectEndedOnce();
}

// The talk comes in over the figure in the room and goes over it again: the figure is never half gone while
// the talk is half there, so that neither shows through the other.
TEST_F(DialogueTest, ItsFigureStaysWholeUnderTheTalkAsItComesAndGoes) {
  level().dialogue.DialogCharacterStart(
      "talk", {{}}, [this] { ++ends; }, "spr_grove_figure");
  bool came = false;
  for (int tick = 0; tick < 40; ++tick) {
    const double talk = Find("dlg_grove_talk")->alpha;
    if (talk < 1) {
      EXPECT_EQ(Find("spr_grove_figure")->alpha, 1) << "coming in, at " << talk;
    }
    came = came || talk == 1;
    Wait(1.0 / 60);
  }
  // Without this, a talk that never came in whole would pass the loop above.
  ASSERT_TRUE(came);
  EXPECT_EQ(Find("spr_grove_figure")->alpha, 0);
  Click(GO_ON);
  for (int tick = 0; tick < 40; ++tick) {
    EXPECT_EQ(Find("spr_grove_figure")->alpha, 1) << "going, at " << Find("dlg_grove_talk")->alpha;
    Wait(1.0 / 60);
  }
  ExpectEndedOnce();
}

TEST_F(DialogueTest, ASkipEndsItWithoutThePhrasesFunction) {
  Start({{.func_fin = [] { ADD_FAILURE(); }}, {}});
  Click(SKIP);
  ExpectEndedOnce();
}

// A talk's skip stands where a film's does, so that the hand finds it in the same place whichever is playing.
TEST_F(DialogueTest, ItsSkipStandsWhereAFilmsDoes) {
  const auto middle = [this](const char* skip) {
    const auto area = Find(skip).ScreenBounds();
    return area ? area->Center() : Vec2{};
  };
  const Vec2 talk = middle(SKIP);
  const Vec2 film = middle("obj_int_dialog_video_skip");
  EXPECT_NEAR(talk.x, film.x, 1);
  EXPECT_NEAR(talk.y, film.y, 1);
  // A button with no bounds gives the point 0, 0, so two missing ones would agree; this rules that
  // out.
  EXPECT_GT(talk.x, 0);
}

TEST_F(DialogueTest, ASkipJustBeforeAnOfferLeavesNoLockBehind) {
  Start({{.type = QUESTION, .next = 2, .versions = {{2}}}, {}});
  Wait(0.4);
  // The three seconds leave time for a late offer of choices to show itself by blocking the room.
  Click(SKIP, 3);
  ExpectEndedOnce();
}

TEST_F(DialogueTest, EachQuestionIsAskedOnceAndKeepsItsText) {
  Start({{.type = QUESTION, .character = "granny", .next = 4, .versions = {{2}, {3}}},
         {.type = ANSWER, .character = "tim", .parent = 1},
         {.type = ANSWER, .parent = 1},
         {}});
  EXPECT_FALSE(CanPress(FIRST_CHOICE));
  Click(GO_ON, 0.6);
  Look("choices");
  Click(FIRST_CHOICE, 3);
  EXPECT_EQ(Said(), "str_grove_talk_2");
  EXPECT_LT(Find("obj_grove_talk_granny")->tint.r, Find("obj_grove_talk_tim")->tint.r);
  // With the first question used up, the second moves into the first slot but keeps its own text,
  // and the second slot is empty.
  EXPECT_EQ(TextId("txt_int_dialog_character_choise_1"), "str_grove_talk_1_question_2");
  EXPECT_FALSE(CanPress("spr_int_dialog_character_choise_2"));
  Click(FIRST_CHOICE, 3);
  Click(GO_ON);
  // No question is left, so the talk goes on to phrase 4, the question's next.
  EXPECT_EQ(Said(), "str_grove_talk_4");
  Click(GO_ON);
  ExpectEndedOnce();
}

TEST_F(DialogueTest, AnAttachedGameHoldsTheDialogueUntilItIsFinished) {
  Find("obj_grove_talk_mmg").OnPress([this] { level().dialogue.DialogCharacterAttachEnd(); });
  Start({{.type = ATTACH}, {}});
  EXPECT_FALSE(CanPress(GO_ON));
  Click("obj_grove_talk_mmg");
  Click(GO_ON);
  EXPECT_EQ(Said(), "str_grove_talk_2");
  EXPECT_TRUE(Sees("txt_int_dialog_character"));
  EXPECT_FALSE(Sees("obj_grove_talk_mmg"));
}

}  // namespace
}  // namespace game
