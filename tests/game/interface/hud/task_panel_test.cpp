/*
 * Plays a small search scene and checks that the task list, the hint and the win dialog keep step
 * with what has been found. The tests start a level and go from the room into the scene, where a
 * find is a click on an object. Results are read from the panel's lines, the progress and the
 * topmost modal.
 */
#include "engine/notices.h"
#include "game/interface/hud/hud_fixture.h"
#include "game/interface/int_taskpanel.h"
#include "game/kernel/progress.h"

namespace game {
namespace {

class TaskPanelTest : public HudTest {
 protected:
  std::string Line(int number) { return Get(Format("txt_int_taskpanel_task_{}", number)).ShownText(); }
  bool Struck(int number) { return Get(Format("spr_taskpanel_task_line_{}", number))->visible; }
  bool WinDialogShows() { return Running().interface.TopModal() == "int_dialog_ho"; }
};

TEST_F(TaskPanelTest, CountsDownOverTwoVisitsToTheWinDialog) {
  Start();
  Go("obj_to_scene");
  EXPECT_THAT(Line(2), testing::EndsWith("(2)"));
  EXPECT_FALSE(driver->Point("obj_int_button_lock"));
  Click("spr_acorn1");
  Go("obj_leave");  // while the find still fades
  EXPECT_TRUE(driver->Point("obj_int_button_lock"));

  Go("obj_to_scene");
  EXPECT_THAT(Line(2), testing::EndsWith("acorn"));
  Click("spr_key");
  Wait(0.5);
  Click("spr_acorn2");
  EXPECT_EQ(story.scenes_completed, 1);
  EXPECT_EQ(Running().progress.ChapterState().Get("currentroom").Text(), "rm_grove");
  Wait(0.7);
  EXPECT_TRUE(Struck(1));
  EXPECT_FALSE(Struck(2) || WinDialogShows());
  Wait(0.5);
  EXPECT_TRUE(Struck(2) && WinDialogShows());
}

TEST_F(TaskPanelTest, TheSceneEndsEvenIfItDeletesTheLastFind) {
  Start();
  Go("obj_to_scene");
  for (const char* object : {"spr_key", "spr_acorn1", "spr_acorn2"}) Click(object);
  // Deleted with no wait after its click, so the dialog must not depend on the object still being
  // there.
  Get("spr_acorn2").Delete();
  Wait(2);
  EXPECT_TRUE(WinDialogShows());
}

TEST_F(TaskPanelTest, TheHintSparklesOnTheFirstStageThatIsLeft) {
  Start();
  Go("obj_to_scene");
  Click("spr_key");
  Click("spr_acorn1");
  Click("obj_int_button_hint_button");
  const Object sparkle = Get("anm_int_effects_ho_hint_spr_acorn2");
  EXPECT_EQ(sparkle.ScreenPos(), Get("spr_acorn2").ScreenPos());
  Wait(3.1);
  EXPECT_FALSE(sparkle.Exists());
}

TEST_F(TaskPanelTest, AChosenKindNarrowsTheHint) {
  Start();
  Go("obj_to_scene");
  Hud<TaskPanel>().Show(
      {{.name = "tsk_attic_cup_1", .hint = {{{"spr_key"}}}},
       {.name = "tsk_attic_nut_1", .hint = {{{"spr_acorn1"}, "zz_box"}, {{"spr_acorn2"}}}}});
  Running().progress.EditRecord("win_attic")["choose"] = "nut";
  // "nut" leaves only the second task, and of its two hints the one with zz_box is passed over.
  // Ten calls would show an answer that varies.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Hud<TaskPanel>().GetHoHint().at(0).obj_name, "spr_acorn2");
}

TEST_F(TaskPanelTest, SpaceWinsASceneInDeveloperBuildsOnly) {
  for (const bool developer : {false, true}) {
    Start({.facts = {.developer_build = developer}});
    Go("obj_to_scene");
    driver->Key(engine::KEY_SPACE);
    Wait(1);
    EXPECT_EQ(WinDialogShows(), developer);
  }
}

}  // namespace
}  // namespace game
