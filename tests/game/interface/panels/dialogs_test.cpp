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

// The box comes in whole, never drawn see-through over the room, and takes a press from the moment it
// begins to: its words come with it, the first press brings it up whole with the whole text, and the next
// closes it.
TEST_F(DialogsTest, AKeyTaskTakesAPressAsItComesIn) {
  constexpr char BODY[] = "obj_int_dialog_task";
  int closed = 0;
  level().key_tasks.KeyTaskAdd("approach_castle", [&] { ++closed; });
  for (int frame = 0; frame < 6; ++frame) {
    Wait(engine::Engine::STEP);
    EXPECT_DOUBLE_EQ(Find(BODY)->alpha, 1) << "frame " << frame << ": a pale box over the room";
  }
  Wait(0.05);
  ASSERT_TRUE(CanPress(BODY)) << "the pointer is busy while the box comes in";
  EXPECT_LT(Find("grd_int_dialog_task_card")->scale.x, 1);
  EXPECT_FALSE(Find("txt_int_dialog_task_description").ShownText().empty()) << "it comes in as an empty box";
  Click(BODY, 0.05);
  EXPECT_TRUE(Find("txt_int_dialog_task_description").ShownText().ends_with("castle."));
  EXPECT_DOUBLE_EQ(Find("grd_int_dialog_task_card")->scale.x, 1);
  Wait(0.3);
  EXPECT_TRUE(Sees("txt_int_dialog_task_dismiss"));
  Click(BODY);
  Wait(1);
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
  ASSERT_TRUE(Sees("obj_int_dialog_task")) << "it fades";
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
