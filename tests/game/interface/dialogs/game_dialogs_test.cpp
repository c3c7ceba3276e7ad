// The play choice, the game modes and the options.
#include "engine/notices.h"
#include "engine/settings.h"
#include "game/kernel/kernel_fixture.h"
#include "game/kernel/profile.h"
#include "game/kernel/zoom_zones.h"
#include "support/chapters.h"

namespace game {
namespace {

class GameDialogsTest : public KernelTest {
 protected:
  void OpenGameOptions() { Click("int_button_menu"); }

  // Leaves the button down.
  Vec2 DragKnob(const std::string& slider, double distance) {
    // The slider must be on the screen, since the point is used unchecked. The pointer also goes
    // 90 down, off the knob, which must go on following it sideways.
    const Vec2 from = *driver->Point(slider + "_scroll_slider");
    const Vec2 to = from + Vec2{distance, 90};
    driver->Press(from);
    driver->Move(to);
    return to;
  }

  // Ends the game that is running, and starts again as one who has won the main story.
  void RelaunchAsWinner() {
    // Quit comes before the table is read, so that anything the ending game still writes is in the
    // table and not put over it. StoryOf gives access into the table itself, so the edits are
    // stored with it.
    driver->Quit();
    Value table = Stored();
    StoryOf(table)["gamewin"] = true;
    StoryOf(table)["gamestart"] = false;
    Store(table);
    Launch();
  }
};

TEST_F(GameDialogsTest, ACustomModeIsSetAndSurvivesARestart) {
  Launch();
  Click("dialog_addprofile_button_center");
  Click("obj_menu_play");
  Click("dialog_gamemode_custom_check");
  Click("dialog_gamemode_custom_tasks_check");
  driver->Release(DragKnob("dialog_gamemode_custom_hint", -24));
  // A drag of 300 runs into the end of the slider, which is why the value below is exactly 90
  // while the hint value is only near 52.5.
  driver->Release(DragKnob("dialog_gamemode_custom_skip", 300));
  Click("dialog_gamemode_custom_button_center");
  Click("dialog_gamemode_button_center");

  Launch();
  const CustomSettings custom = Running().profile.Custom();
  EXPECT_EQ(Running().profile.GetGameMode(), GameMode::CUSTOM);
  EXPECT_TRUE(custom.text && !custom.tasks);
  EXPECT_NEAR(custom.hint_value, 52.5, 1e-6);
  EXPECT_EQ(custom.skip_value, 90);
}

TEST_F(GameDialogsTest, AModeChosenFromTheOptionsCountsOnlyWhenConfirmed) {
  StartNewGame();
  OpenGameOptions();
  // The right button cancels and the left confirms, with the same box ticked both times.
  // Cancelling has to come first, while the label still tells the old mode from the new.
  for (const auto& [button, label] : {std::pair{"right", "Casual"}, {"left", "Hardcore"}}) {
    Click("dialog_options_button_gamemode");
    Click("dialog_gamemode_hardcore_check");
    Click(Format("dialog_gamemode_button_{}", button));
    EXPECT_EQ(Get("txt_dialog_options_button_gamemode_mode").ShownText(), label);
  }
  Click("dialog_options_button_left");
  EXPECT_EQ(State("room"), "rm_menu");
  EXPECT_EQ(Stored().Get("gamemode").Int(), 2);
}

TEST_F(GameDialogsTest, RestartingWipesOneStoryButNotThatItWasWon) {
  StartNewGame();
  Click("obj_hall_yard");
  RelaunchAsWinner();
  Click("obj_menu_play");
  // The win opens the second story. The first has gamestart off and so offers no reset, and
  // playing it again asks before the mode is chosen.
  EXPECT_TRUE(driver->Point("btn_dialog_playchoice_ext_button_play"));
  EXPECT_FALSE(driver->Point("spr_dialog_playchoice_std_button_reset"));
  Click("btn_dialog_playchoice_std_button_play");
  EXPECT_EQ(Message(), "finishstd");
  Click("dialog_common_button_left");
  Click("dialog_gamemode_button_center");
  EXPECT_EQ(State("room"), "rm_hall");

  Click("obj_hall_yard");
  // With this off the second story is not offered even to a winner. The first is under way again,
  // so its reset is back.
  options.facts.collectors_edition = false;
  Launch();
  Click("obj_menu_play");
  EXPECT_FALSE(driver->Point("btn_dialog_playchoice_ext_button_play"));
  Click("spr_dialog_playchoice_std_button_reset");
  Click("dialog_common_button_left");
  Value table = Stored();
  EXPECT_TRUE(StoryOf(table).Get("gamewin").IsSet());
  EXPECT_FALSE(StoryOf(table).Has("currentroom") || table.Get("progress").Get("std").Has("get_key"));
}

TEST_F(GameDialogsTest, SettingsTakeEffectAtOnceAndSurviveARestart) {
  StartNewGame();
  OpenGameOptions();
  const Vec2 held = DragKnob("dialog_options_voc", -120);
  // The figures here fit a slider 240 wide: 120 to the left takes off half, and 60 to the right of
  // the middle gives the gamma of 0.75. While the knob is held a sample voice loops in the paused
  // game, and letting go stops it.
  EXPECT_EQ(Get("txt_dialog_options_voc_percent").ShownText(), "50%");
  EXPECT_TRUE(driver->Audio().IsLooping("ad_temp_voc") && !driver->Audio().paused);
  driver->Release(held);
  EXPECT_TRUE(!driver->Audio().IsLooping("ad_temp_voc") && driver->Audio().paused);

  Click("dialog_options_voc_scroll_slider");  // a click must not leave the knob in the hand
  ClickAt(Get("dialog_options_gamma_scroll").ScreenPos() + Vec2{60, 0});
  Click("dialog_options_widescreen_check");
  Click("dialog_options_perfmode_check");
  // The light goes out although reduced performance is now on: the box shows the setting the other
  // way round.
  EXPECT_EQ(Get("spr_dialog_options_perfmode_check_light")->alpha, 0);
  Click("dialog_options_button_right");

  // The settings must already be stored when the dialog closes, without waiting for an orderly
  // end.
  LaunchAfterCrash();
  const engine::Engine& engine = driver->GetEngine();
  EXPECT_NEAR(engine.Volume(engine::SoundChannel::VOICE), 0.5, 1e-6);
  EXPECT_NEAR(engine.GetSettings().gamma, 0.75, 1e-6);
  EXPECT_TRUE(engine.ReducedPerformance() && engine.Width() == engine::NARROW_WIDTH);
}

TEST_F(GameDialogsTest, ARefusedScreenModeIsToldAndItsLightStays) {
  options.facts.fullscreen_forced = true;
  Launch();
  // The forced mode puts up a notice at the start as well, which has to be closed before the
  // profile can be entered.
  Click("dialog_togglescreen_button_center");
  Click("dialog_addprofile_button_center");
  Click("obj_menu_options");
  Click("dialog_options_fullscreen_check");
  EXPECT_TRUE(IsOpen("togglescreen"));
  EXPECT_EQ(Get("txt_dialog_togglescreen")->lettering->text, "str_dialog_fullscreen");
  Click("dialog_togglescreen_button_center");
  EXPECT_EQ(Get("spr_dialog_options_fullscreen_check_light")->alpha, 1);
  EXPECT_TRUE(player->CanPress("dialog_options_button_center"));
}

TEST_F(GameDialogsTest, AProfileThatNamesNoVersionShowsTheGamesOwn) {
  // Only the mode is given, as in a profile without a version, so the text must fall back on the
  // engine's configuration.
  options.profile = Value::Table{{"gamemode", 0}};
  Launch();
  Click("obj_menu_options");
  EXPECT_EQ(Get("txt_dialog_options_info").ShownText(), driver->GetEngine().config.version);
}

TEST(Options, PauseAVideoAndOfferNoCreditsOverIt) {
  drive::DriverOptions options = play::NewGame(play::CHAPTER_1, 1);
  options.facts.device = engine::Device::ANDROID;
  play::Player player(options, "level1");
  ASSERT_TRUE(player.Await([&] { return player.CanPress("obj_int_dialog_video_skip"); }));
  const Object video = player.Drive().GetEngine().scene[player.Find("int_dialog_video", "vid_").at(0)];

  player.Drive().Key(engine::KEY_BROWSER_BACK);
  // A copy of the number, since the object is read afresh at each look. Two seconds behind the
  // options must not move it, and closing them must.
  const int frame = video->frame;
  player.Wait(2);
  EXPECT_EQ(video->frame, frame);
  EXPECT_FALSE(player.Sees("dialog_options_button_credits"));
  player.Click("dialog_options_button_right");
  player.Wait(1);
  EXPECT_GT(video->frame, frame);
}

TEST_F(GameDialogsTest, OptionsClosedByTheBackKeyLetTheGameRunAgain) {
  options.facts.device = engine::Device::ANDROID;
  StartNewGame();
  // The first press opens the options and pauses the level; the second must undo all of it, the
  // sound and the hint button included.
  PressBack();
  EXPECT_TRUE(driver->GetEngine().LevelPaused() && !Get("int_button_hint")->active);
  PressBack();
  EXPECT_TRUE(Get("int_button_hint")->active);
  EXPECT_FALSE(driver->GetEngine().LevelPaused() || driver->Audio().paused);
}

TEST_F(GameDialogsTest, ALockThatWaitsForThePausedLevelLeavesTheOptionsUsable) {
  StartNewGame();
  OpenGameOptions();
  // Entered from code while the options hold the level paused, so the change cannot finish yet.
  // The click that closes the options must still get through, and only then does the key on the
  // desk come within reach.
  Running().zoom_zones.GotoSubRoom("zz_desk");
  Click("dialog_options_button_right");
  EXPECT_TRUE(driver->Point("obj_desk_key"));
}

TEST_F(GameDialogsTest, TheCreditsAreNotCoveredByAZoneThatWasOpen) {
  StartNewGame();
  Click("obj_hall_desk");
  OpenGameOptions();
  Click("dialog_options_button_credits");
  EXPECT_EQ(State("room"), "rm_credits");
  EXPECT_FALSE(Running().zoom_zones.IsInSubRoom() || Get("zz_desk").InTree());
  // An inactive room would stand still and one without input could not be clicked, so leaving the
  // zone must give back both.
  EXPECT_TRUE(Get("rm_credits")->active && Get("rm_credits")->input);
}

TEST_F(GameDialogsTest, QuittingIsAskedFirst) {
  Launch();
  Click("dialog_addprofile_button_center");
  // The refusal is tried first, because the request to quit stays once it is made.
  for (const bool yes : {false, true}) {
    Click("obj_menu_quit");
    Click(yes ? "dialog_common_button_left" : "dialog_common_button_right");
    EXPECT_EQ(driver->GetEngine().QuitRequested(), yes);
  }
}

}  // namespace
}  // namespace game
