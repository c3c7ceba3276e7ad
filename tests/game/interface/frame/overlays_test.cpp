/*
 * Checks what lies over the play field: windows, the remark bar, the text dialog, notifications,
 * the popup, the frame round a zoom zone and the pause overlay. Windows and dialogs share one list
 * of modals, whose top entry TopModal names, so several tests put something beneath and check that
 * it is still there afterwards. The overlays take time to come and go; a short Wait lands in the
 * middle of such a change, and a longer one after its end. The pause tests instead send notices on
 * the engine's bus, as the platform would.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "engine/engine.h"
#include "engine/notices.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/sandbox.h"

namespace game {
namespace {

// Makes the two plain windows that the stack tests open by name, so it has to run before
// WindowShow. The size gives each group an area for a press to land on.
void MakeWindows(Sandbox& player) {
  for (const char* name : {"wnd_low", "wnd_high"}) {
    player.Modules().scene.Create(Kind::GROUP, name).SetSize(Vec2{300, 200});
  }
}

TEST(WindowStack, OnlyTheTopWindowTakesInputEvenWhenTwoOpenAtOnce) {
  Sandbox player;
  MakeWindows(player);
  Interface& interface = player.Modules().interface;
  interface.WindowShow("wnd_low", {}, {0, 0}, {300, 200});
  interface.WindowShow("wnd_high");
  // Showing the window that is already on top must not stack it twice: the single WindowHide below
  // has to uncover wnd_low.
  interface.WindowShow("wnd_high");
  player.Wait(0.4);
  EXPECT_TRUE(player.CanPress("wnd_high"));
  EXPECT_FALSE(player.CanPress("wnd_low"));

  interface.WindowHide("wnd_high");
  player.Wait(0.4);
  EXPECT_TRUE(player.CanPress("wnd_low"));
  // One window is still open, and it keeps the presses from the scene beneath.
  EXPECT_FALSE(player.CanPress("gmg_grove_entrymg"));

  // Windows are listed under the shared name "int_window" and not under their own, so that is what
  // comes back for wnd_low.
  EXPECT_EQ(interface.DismissTopModal(), "int_window");
  player.Wait(0.4);
  EXPECT_FALSE(player["wnd_low"].InTree());
  EXPECT_TRUE(player.CanPress("gmg_grove_entrymg"));
  EXPECT_EQ(interface.TopModal(), std::nullopt);
}

TEST(WindowStack, AWindowReopenedAsItClosesStaysAndKeepsItsBack) {
  Sandbox player;
  MakeWindows(player);
  Interface& interface = player.Modules().interface;
  interface.WindowShow("wnd_low");
  player.Wait(0.4);
  interface.WindowHide("wnd_low");
  // Short enough to fall inside the closing, for which the test above allows 0.4 seconds.
  player.Wait(0.1);
  interface.WindowShow("wnd_low");
  player.Wait(1);
  EXPECT_TRUE(player.CanPress("wnd_low"));
  // The back must still cover the scene. Had the interrupted closing taken it away, the apple
  // would answer here.
  EXPECT_FALSE(player.CanPress("spr_apple"));
}

TEST(WindowStack, AWindowTakesDownTheRemarkThatWouldLieOverIt) {
  Sandbox player;
  MakeWindows(player);
  Interface& interface = player.Modules().interface;
  interface.ShowRemark("bbt_refuse_1");
  player.Wait(1);
  // Without a remark on the screen first, the last check would pass with nothing taken down.
  ASSERT_EQ(interface.ShownRemark(), "bbt_refuse_1");
  interface.WindowShow("wnd_low");
  player.Wait(1);
  EXPECT_EQ(interface.ShownRemark(), "");
}

// A remark of three lines, its bar coming in, changing to another and going, is whole on the screen in every
// frame in which any of it shows.
TEST(RemarkBar, IsWholeOnTheScreenInEveryFrameOfItsComingAndGoing) {
  Sandbox player;
  Interface& interface = player.Modules().interface;
  std::string long_line;
  // 24 times 22 characters make 528, enough to wrap into a tall bar; the height is asserted below.
  for (int i = 0; i < 24; ++i) long_line += "a remark that runs on ";
  const engine::Object bar = player["obj_int_blackbartext"];
  int frames_seen = 0;
  // Moves on one engine step at a time so that no frame goes unseen. A failed ASSERT leaves only
  // this lambda, and the test goes on with its next line.
  const auto watch = [&](double seconds) {
    for (double t = 0; t < seconds; t += engine::Engine::STEP) {
      player.Wait(engine::Engine::STEP);
      const auto frame = player["obj_int_blackbartext_transpanent"].ScreenBounds();
      ASSERT_TRUE(frame);
      if (bar->alpha <= 0 || frame->y + frame->h <= 0) continue;  // none of it shows
      ++frames_seen;
      ASSERT_GE(frame->y, 0) << "at alpha " << bar->alpha;
    }
  };
  interface.ShowRemark("bbt_refuse_1", long_line);
  watch(1);
  ASSERT_GT(player["obj_int_blackbartext_transpanent"].ScreenBounds()->h, 100) << "not a tall bar";
  interface.ShowRemark("bbt_refuse_2");
  watch(1);
  interface.HideRemark();
  watch(1);
  EXPECT_EQ(interface.ShownRemark(), "");
  // Makes sure that the bar really was in view for a good part of the three seconds, since frames
  // that show none of it are passed over.
  EXPECT_GT(frames_seen, 80);
}

TEST(TextDialog, AClickAnywhereClosesItAndItPopsOnlyItsOwnEntry) {
  Sandbox player;
  Interface& interface = player.Modules().interface;
  interface.OpenModal("int_map");
  // No dialog is open yet, so this must leave the map's entry in the list alone.
  interface.DialogHide();
  interface.DialogShow("hnt_hardcore");
  // Replaces the first message and does not stack on it: one click below is enough to get back to
  // the map.
  interface.DialogShow("hnt_not_ready");
  player.Wait(5);
  EXPECT_EQ(player.Message(), "hnt_not_ready");
  player.Look("text_dialog");

  // Left of the field's own edge at 0, in the margin that only a wide screen shows, and so well
  // away from the dialog.
  player.ClickAt({-160, 10});
  player.Wait(0.4);
  EXPECT_EQ(player.Message(), "");
  EXPECT_EQ(interface.TopModal(), "int_map");
}

// The rules of every puzzle, and each of their phases, stand inside the dialog's frame, which grows with
// them, and clear of its prompt below.
TEST(TextDialog, EveryPuzzlesRulesFitInsideItsFrame) {
  constexpr double MARGINS = 100;  // above the text and below it, where the prompt stands
  Sandbox player;
  int shown = 0;
  for (const std::string& key : TextKeys(std::regex(R"re(^(ifo_\w+) = )re", std::regex::multiline))) {
    player.Modules().interface.RulesShow(key);
    player.Wait(0.4);
    // Both sizes are read after the wait, when the frame has grown to the text. A text 150 high
    // would need a frame of at least 250.
    const double text = player["txt_int_dialog"].DrawnSize().y;
    const double frame = player["grd_int_dialog"].DrawnSize().y;
    EXPECT_LE(text + MARGINS, frame) << key << " takes " << text;
    // Closed before the next key, so that each text is measured in a dialog opened for it.
    player.Modules().interface.DialogHide();
    player.Wait(0.4);
    ++shown;
  }
  // Fails if the pattern finds too few keys, which would leave the loop with little to check.
  EXPECT_GT(shown, 20);
}

TEST(PanelNotification, ShowsOneAfterAnotherAndReportsAClick) {
  Sandbox player;
  Names clicks;
  // A press on a notification's button comes back as an event carrying the type given to
  // PanelNotificationShow, which is what the test collects.
  const auto subscription = player.Drive().GetEngine().bus.Subscribe<EventPanelNotificationClick>(
      [&clicks](const auto& click) { clicks.push_back(click.notification_type); });
  player.Modules().interface.PanelNotificationShow("coin", "A coin");
  player.Modules().interface.PanelNotificationShow("achievement", "Well done");
  player.Wait(1);
  player.Look("notification");
  // The second notification waits its turn and must not show beside the first.
  EXPECT_FALSE(player.Sees("txt_int_panel_notification_achievement"));

  player.Click("btn_int_panel_notification_coin_goto");
  EXPECT_EQ(clicks, Names{"coin"});
  // Time for the first to leave and the second to come in. The second is never clicked, so its
  // absence a second later shows that it goes by itself.
  player.Wait(5);
  EXPECT_TRUE(player.CanPress("btn_int_panel_notification_achievement_goto"));
  player.Wait(1);
  EXPECT_FALSE(player.Sees("txt_int_panel_notification_achievement"));
}

TEST(Popup, WaitsAMomentAndKeepsInsideTheScreen) {
  Sandbox player;
  Interface& interface = player.Modules().interface;
  interface.PopupShow("Passed over");
  player.Wait(0.3);
  // Hidden before its delay is over, the popup must drop the pending show and not turn up later.
  interface.PopupHide();
  player.Wait(1);
  EXPECT_FALSE(player.Sees("txt_int_popup"));

  // The two outer edges of the wide screen, halfway down and near the top, and one point in the
  // middle close under the upper edge.
  for (const Vec2 pointer : {Vec2{-170, 400}, {1194, 400}, {-170, 5}, {1194, 5}, {512, 80}}) {
    player.Drive().Move(pointer);
    interface.PopupShow("A rather long {0}", {"tooltip"});
    player.Wait(0.6);
    const Rect box = *player["grd_int_popup"].ScreenBounds();
    // The wide picture is 1366 across with its middle at 512, so it runs from 512 - 683 = -171 to
    // 512 + 683 = 1195.
    EXPECT_TRUE(box.x >= -171 && box.x + box.w <= 1195 && box.y >= 0) << pointer.x << " " << pointer.y;
    EXPECT_FALSE(box.Contains(pointer));
  }
  EXPECT_EQ(player["txt_int_popup"].ShownText(), "A rather long tooltip");

  interface.PopupShow("pop_grove");
  player.Wait(1);
  player.Look("popup");
  EXPECT_EQ(player.Center("txt_int_popup").x, 512);
  // Nobody hides this one: it has to go by itself within three seconds of being asked for.
  player.Wait(2);
  EXPECT_FALSE(player.Sees("txt_int_popup"));
}

TEST(FrameSubroom, LetsClicksThroughAndItsButtonClosesTheTopZoneUnlessBlocked) {
  Sandbox player;
  player.Go("gzz_grove_log");
  player.Look("zone_frame");
  player.Go("gzz_log_hollow");
  ASSERT_EQ(player.Zones(), (Names{"zz_log", "zz_hollow"}));

  player.Modules().interface.BlockSubroomClose(true);
  // Two zones are open, one inside the other, and the press on the inner one's button must close
  // neither while closing is blocked. Once it is allowed again, they close from the top down.
  player.Go("obj_int_frame_subroom_button_zz_hollow");
  EXPECT_EQ(player.Zones().size(), 2u);
  player.Modules().interface.BlockSubroomClose(false);
  player.Go("obj_int_frame_subroom_button_zz_hollow");
  player.Go("obj_int_frame_subroom_button_zz_log");
  EXPECT_THAT(player.Zones(), testing::IsEmpty());

  // A zone that asks for no frame is framed all the same, with its button at the frame's corner, even where
  // the zone's layout would place it inside the picture.
  player.Modules().zoom_zones.GotoSubRoom("zz_log", {.frame = ZoneFrame::NOT_FRAME});
  player.Wait(1);
  EXPECT_TRUE(player.Sees("grd_int_frame_subroom_zz_log"));
  // The frame is centred on its own origin, so its corners lie half its size away: 600 by 400
  // would give 300 and 200. The upper right one takes a negative y, since y grows downwards.
  const Vec2 corner = player["grd_int_frame_subroom_zz_log"]->size.value_or(Vec2{}) / 2;
  EXPECT_EQ(player["pnt_int_frame_subroom_rgt_top_zz_log"]->pos, (Vec2{corner.x, -corner.y}));
  player.Go("obj_int_frame_subroom_button_zz_log");
  // Stands for a place that the zone's own layout gives the button, inside the picture. The button
  // must keep to the corner under either kind of frame.
  player.Drive().GetEngine().scene.Create(engine::Kind::GROUP, "pnt_log_close", "zz_log").SetPos({150, -160});
  for (const ZoneFrame frame : {ZoneFrame::NOT_FRAME, ZoneFrame::OVER_FRAME}) {
    player.Modules().zoom_zones.GotoSubRoom("zz_log", {.frame = frame});
    player.Wait(1);
    EXPECT_EQ(player["pnt_int_frame_subroom_rgt_top_zz_log"]->pos, (Vec2{corner.x, -corner.y}));
    player.Go("obj_int_frame_subroom_button_zz_log");
  }
}

TEST(PauseOverlay, AndroidWaitsForATapAfterComingBack) {
  Sandbox player({.facts = {.device = engine::Device::ANDROID}});
  engine::Engine& engine = player.Drive().GetEngine();
  // The overlay's tap has to get through even while the rest of the HUD takes no input.
  player.Modules().interface.SetHudInput(false);
  engine.bus.Send(engine::ApplicationPausedNotice{true});
  engine.bus.Send(engine::ApplicationPausedNotice{false});
  // Neither the return of the application nor this notice may resume the game here; only the tap
  // below does.
  engine.bus.Send(engine::PauseNotice{false});
  player.Wait(1);
  EXPECT_TRUE(engine.LevelPaused() && player.Drive().Audio().paused);
  player.Look("pause");

  player.Click("obj_int_pause_pause");
  player.Wait(0.6);
  EXPECT_FALSE(engine.LevelPaused() || player.Drive().Audio().paused);
  EXPECT_FALSE(player.Sees("spr_int_pause_pause_text"));
}

TEST(PauseOverlay, IosResumesByItselfAndAPauseDuringTheFadeHolds) {
  Sandbox player({.facts = {.device = engine::Device::IOS}});
  engine::Engine& engine = player.Drive().GetEngine();
  // The second pause comes 0.1 seconds after the return, while the overlay is still fading out.
  // The end of that fade must not take away the new pause, which the last check looks for a second
  // later.
  for (const bool paused : {true, false, true}) {
    engine.bus.Send(engine::ApplicationPausedNotice{paused});
    player.Wait(0.1);
    EXPECT_EQ(engine.LevelPaused(), paused);
  }
  player.Wait(1);
  EXPECT_TRUE(player.Sees("spr_int_pause_pause_text"));
}

}  // namespace
}  // namespace game
