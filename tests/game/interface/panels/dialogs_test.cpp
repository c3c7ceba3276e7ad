#include "engine/notices.h"
#include "game/interface/frame/interface.h"
#include "game/interface/frame/key_tasks.h"
#include "game/interface/int_dialog_video.h"
#include "game/kernel/room_switcher.h"
#include "panel_fixture.h"

namespace game {
namespace {

using DialogsTest = PanelTest;

constexpr char SKIP[] = "obj_int_dialog_video_skip";

TEST_F(DialogsTest, AVideoBlocksTheRoomShowsSubtitlesAndIsSkippedOnce) {
  int skips = 0;
  level().interface.DialogVideoShow("vid_grove_film", true, [&] { ++skips; });
  Find("vid_grove_film").Play();
  Wait(2);
  Look("video");
  EXPECT_FALSE(CanPress("spr_grove_figure"));
  EXPECT_TRUE(Sees("txt_int_dialog_video_subtitle"));
  Click(SKIP);
  Click(SKIP);
  EXPECT_EQ(skips, 1);

  level().interface.OpenModal("below");
  level().interface.OpenModal("above");
  level().interface.DialogVideoHide();
  level().interface.DialogVideoHide();
  EXPECT_EQ(level().interface.TopModal(), "below");
  Wait(0.5);
  EXPECT_EQ(Find("vid_grove_film").Parent(), "rm_grove");
  EXPECT_TRUE(CanPress("spr_grove_figure"));
}

// The words of a film never lie on the bare picture: their band is at least as plain as they are from the
// moment they come to the moment they have gone, and goes only after them.
TEST_F(DialogsTest, ASubtitlesBandComesBeforeItsWordsAndGoesAfterThem) {
  constexpr char WORDS[] = "txt_int_dialog_video_subtitle";
  constexpr char BAND[] = "spr_int_dialog_video_band";
  level().interface.DialogVideoShow("vid_grove_film", true, [] {});
  Find("vid_grove_film").Play();
  bool read = false, band_outstayed = false;
  for (int tick = 0; tick < 9 * 60; ++tick) {
    Wait(1.0 / 60);
    const double words = Find(WORDS)->alpha, band = Find(BAND)->alpha;
    ASSERT_GE(band, words) << "at " << tick / 60.0 << " s";
    read = read || words == 1;
    band_outstayed = band_outstayed || (read && words == 0 && band > 0);
  }
  EXPECT_TRUE(read);
  EXPECT_TRUE(band_outstayed);
  EXPECT_EQ(Find(BAND)->alpha, 0) << "gone with its words";
}

// A line that follows another, just gone or still going, is read in full from its first frame.
TEST_F(DialogsTest, ASubtitleThatTakesOverIsPlainAtOnce) {
  constexpr char WORDS[] = "txt_int_dialog_video_subtitle";
  level().interface.DialogVideoShow("vid_grove_film", true, [] {});
  for (const double gap : {0.0, 0.1}) {
    level().engine.bus.Send(engine::SubtitleNotice{true, "str_dialog_task_none"});
    Wait(1);
    level().engine.bus.Send(engine::SubtitleNotice{false, ""});
    Wait(gap);
    level().engine.bus.Send(engine::SubtitleNotice{true, "str_dialog_task_none"});
    Wait(1.0 / 60);
    EXPECT_EQ(Find(WORDS)->alpha, 1) << gap;
    EXPECT_EQ(Find("spr_int_dialog_video_band")->alpha, 1) << gap;
  }
}

// A film that ends with its words up takes them away at once, so that they never lie over the bar that comes
// back as the picture fades.
TEST_F(DialogsTest, AFilmsWordsGoAtOnceWhenItEnds) {
  level().interface.DialogVideoShow("vid_grove_film", true, [] {});
  level().engine.bus.Send(engine::SubtitleNotice{true, "str_dialog_task_none"});
  Wait(1);
  ASSERT_EQ(Find("txt_int_dialog_video_subtitle")->alpha, 1);
  level().interface.DialogVideoHide();
  Wait(1.0 / 60);
  EXPECT_FALSE(Sees("txt_int_dialog_video_subtitle"));
  EXPECT_FALSE(Sees("spr_int_dialog_video_band"));
}

TEST_F(DialogsTest, ADelayedSkipButtonWaitsAndASecondVideoIsRefused) {
  level().interface.DialogVideoShow(
      "", true, [] {}, 2.5);
  level().interface.DialogVideoShow("vid_grove_film");
  EXPECT_EQ(level().interface.Find<DialogVideo>()->GetDialogVideoActive(), "");
  Wait(2.9);
  EXPECT_FALSE(CanPress(SKIP));
  Wait(0.4);
  EXPECT_TRUE(CanPress(SKIP));
}

TEST_F(DialogsTest, TheLastSlideStaysUntilAPressEndsTheShow) {
  bool ended = false;
  level().interface.DialogVideoShow(
      "vid_grove_slides", true, [&] { ended = true; }, 0, 2);
  Wait(0.5);
  Click("obj_int_dialog_video_input", 10);
  EXPECT_FALSE(Sees("vid_grove_slides_p1"));
  EXPECT_TRUE(Sees("vid_grove_slides_p2"));
  EXPECT_FALSE(ended);
  Click("obj_int_dialog_video_input");
  EXPECT_TRUE(ended);
}

TEST_F(DialogsTest, NoPanelListensBeyondItsLevel) {
  level().interface.StrategyGuideShow();
  driver().Start("menu");
  level().scene.Create(Kind::TEXT, "txt_int_dialog_video_subtitle");
  level().scene.Create(Kind::GROUP, SKIP);
  level().engine.bus.Send(engine::SubtitleNotice{true, "str_dialog_task_none"});
  level().engine.bus.Send(engine::ScreenChangeNotice{});
  EXPECT_EQ(TextId("txt_int_dialog_video_subtitle"), "");
  EXPECT_EQ(Find(SKIP)->pos.x, 0);
}

TEST_F(DialogsTest, TheWinDialogShowsThePrizeAndLeavesTheScene) {
  GoTo("ho_chest");
  level().interface.DialogHoShow();
  Wait(1);
  Look("win");
  EXPECT_TRUE(Sees("spr_chest_win"));
  EXPECT_FALSE(Sees("txt_int_dialog_ho_none")) << "the word for a scene with no prize";
  Click("obj_int_dialog_ho_button");
  EXPECT_EQ(level().room_switcher.GetCurrent(), "rm_hall");
  EXPECT_FALSE(Sees("spr_chest_win"));
  EXPECT_FALSE(level().interface.TopModal());
}

TEST_F(DialogsTest, TheTeleportOfferCanBeDeclinedOrTaken) {
  level().interface.DialogHintShow("rm_hall");
  Wait(0.5);
  Look("teleport");
  Click("obj_int_dialog_hint_close");
  EXPECT_EQ(level().room_switcher.GetCurrent(), "rm_grove");
  level().interface.DialogHintShow("rm_hall");
  Click("obj_int_dialog_hint_teleport_button");
  EXPECT_EQ(level().room_switcher.GetCurrent(), "rm_hall");
  EXPECT_FALSE(level().interface.TopModal());
}

TEST_F(DialogsTest, AKeyTaskIsTypedAndTheNextFollowsWhenItIsDone) {
  constexpr char BODY[] = "obj_int_dialog_task";
  const auto typed = [&] { return Find("txt_int_dialog_task_description").ShownText(); };
  int closed = 0;
  level().key_tasks.KeyTaskAdd("approach_castle", [&] { ++closed; });
  Wait(0.8);
  EXPECT_FALSE(typed().ends_with("castle."));
  EXPECT_FALSE(Sees("txt_int_dialog_task_dismiss")) << "it asks for the press that closes it only when typed";
  Click(BODY, 0.3);
  EXPECT_TRUE(typed().ends_with("castle."));
  Wait(0.6);
  EXPECT_TRUE(Sees("txt_int_dialog_task_dismiss"));
  Look("task");
  Click(BODY);
  EXPECT_EQ(closed, 1);

  level().key_tasks.KeyTaskDone(true, "enter_castle");
  Wait(4);
  EXPECT_EQ(TextId("txt_int_dialog_task_header"), "str_dialog_task_header_done_task");
  Click(BODY, 4);
  EXPECT_TRUE(typed().ends_with("gate."));
  Click(BODY);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(CanPress("spr_grove_figure"));
}

// The card is whole or gone in every frame from its coming to its going, with its words from the first, and
// every press does what it can: one while it types brings the whole text, and a quick second one is kept
// until that text has stood long enough to be read, under the prompt, and then closes the card.
TEST_F(DialogsTest, AKeyTaskCardIsWholeOrGoneAndNoPressOnItIsLost) {
  constexpr char BODY[] = "obj_int_dialog_task";
  constexpr char CARD[] = "grd_int_dialog_task_card";
  constexpr double LEAST_READ = 0.7;  // seconds of the whole text before the card may go
  const auto typed = [&] { return Find("txt_int_dialog_task_description").ShownText(); };
  int closed = 0;
  level().key_tasks.KeyTaskAdd("approach_castle", [&] { ++closed; });
  Wait(engine::Engine::STEP);
  ASSERT_TRUE(CanPress(BODY)) << "the pointer is busy as the card comes";
  EXPECT_FALSE(typed().empty()) << "it comes as an empty card";
  Click(BODY, 0);
  EXPECT_TRUE(typed().ends_with("castle.")) << "the first press did nothing";
  Click(BODY, 0);
  double whole_for = 0;
  for (int frame = 0; frame < 200 && Find(CARD)->visible; ++frame) {
    EXPECT_DOUBLE_EQ(Find(BODY)->alpha, 1) << "frame " << frame << ": a faint card over the room";
    EXPECT_DOUBLE_EQ(Find(CARD)->scale.x, 1) << "frame " << frame << ": a card too small to read";
    EXPECT_TRUE(typed().ends_with("castle."));
    Wait(engine::Engine::STEP);
    whole_for += engine::Engine::STEP;
  }
  EXPECT_GE(whole_for, LEAST_READ) << "closed before it could be read";
  EXPECT_LT(whole_for, 1.5) << "the kept press was lost";
  Wait(0.5);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Sees(BODY));
}

// A press on the room while the closed box still fades is not lost: it reaches the room once the box has
// gone.
TEST_F(DialogsTest, TheFirstPressAfterAKeyTaskClosesReachesTheRoom) {
  const Vec2 coin = driver().Point("spr_grove_coin").value();
  level().key_tasks.KeyTaskAdd("approach_castle");
  Wait(3);
  Click("obj_int_dialog_task", 0.05);
  ASSERT_TRUE(Sees("obj_int_dialog_task")) << "the room brightens again";
  driver().Press(coin);
  driver().Release(coin);
  Wait(1);
  EXPECT_FALSE(Sees("obj_int_dialog_task"));
  EXPECT_FALSE(Find("spr_grove_coin").Exists()) << "the coin was taken";
}

// A task done as a film runs is told once the film has gone, not over its picture.
TEST_F(DialogsTest, ATaskDoneDuringAFilmIsToldAfterIt) {
  level().key_tasks.KeyTaskAdd("approach_castle");
  Wait(1);
  Click("obj_int_dialog_task", 4);
  Click("obj_int_dialog_task", 1);
  level().interface.DialogVideoShow("vid_grove_film", true, [] {});
  Wait(1);
  level().key_tasks.KeyTaskDone(true, "enter_castle");
  Wait(2);
  EXPECT_FALSE(Sees("obj_int_dialog_task"));
  level().interface.DialogVideoHide();
  Wait(2);
  EXPECT_TRUE(Sees("obj_int_dialog_task"));
  EXPECT_EQ(TextId("txt_int_dialog_task_header"), "str_dialog_task_header_done_task");
}

}  // namespace
}  // namespace game
