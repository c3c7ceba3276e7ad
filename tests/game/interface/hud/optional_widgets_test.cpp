// The widgets that a chapter may use, and none does yet.
#include "game/interface/hud/hud_fixture.h"
#include "game/interface/int_button_cd.h"
#include "game/interface/int_button_mini_ho.h"
#include "game/kernel/progress.h"
#include "game/rules/hints.h"

namespace game {
namespace {

using OptionalWidgetsTest = HudTest;

// In the scene the list stands in place of the bar, so the bar's lock button takes no press until
// the inventory tab is clicked. A find brings the list back, and leaving the scene brings back the
// bar.
TEST_F(OptionalWidgetsTest, TheTaskHeadersTabsSwapTheListAndTheBar) {
  Start();
  Running().interface.WidgetAdd(WidgetId::TASK_HEADER);
  Go("obj_to_scene");
  EXPECT_FALSE(driver->Point("obj_int_button_lock"));
  Click("obj_int_taskheader_inventory");
  EXPECT_TRUE(driver->Point("obj_int_button_lock"));
  Click("spr_key");
  EXPECT_FALSE(driver->Point("obj_int_button_lock"));
  Go("obj_leave");
  EXPECT_TRUE(driver->Point("obj_int_button_lock"));
}

TEST_F(OptionalWidgetsTest, AMiniSearchMovesItsHintOnAndCompletesItsStep) {
  Start();
  Running().scene.Create(Kind::GROUP, "zz_box", "rm_grove");
  Hud<MiniHo>().Show({.task = "get_pair",
                      .scene = "box",
                      .picture = "spr_1",
                      .objects = {"spr_1", "spr_2"},
                      .no_dialog = true});
  // One find of two moves the count to 1/2 and the hint, looked up by the task's name, to the
  // object still left. The step is done only with the second.
  Hud<MiniHo>().MiniHoTaskFind("spr_1");
  Wait(1);
  EXPECT_EQ(Get("txt_int_button_mini_ho_count").ShownText(), "1/2");
  EXPECT_EQ(Running().hints.Find("get_pair")->get_obj, "spr_2");
  EXPECT_FALSE(Running().progress.IsEventDone("get_pair"));

  Hud<MiniHo>().MiniHoTaskFind("spr_2");
  Wait(1);
  EXPECT_TRUE(Running().progress.IsEventDone("get_pair"));
  EXPECT_TRUE(driver->Point("spr_3"));
}

TEST_F(OptionalWidgetsTest, TheBarePanelIgnoresOrdersWhileItFades) {
  Start();
  Interface& interface = Running().interface;
  interface.WidgetAdd(WidgetId::COMPLEX_INV);
  // No time passes between these three orders, so the hide and the second show come while spr_1
  // still fades in. They are dropped, not queued: a second later spr_1 is the one shown.
  interface.ComplexInvShow("spr_1");
  interface.ComplexInvHide();
  interface.ComplexInvShow("spr_2");
  EXPECT_FALSE(driver->Point("spr_1"));
  Wait(1);
  EXPECT_EQ(interface.GetCurrentComplexInv(), "spr_1");
  EXPECT_TRUE(driver->Point("spr_1"));

  interface.ComplexInvHide();
  // The name is cleared at once, but the object leaves the tree only after the fade, hence the
  // wait below.
  EXPECT_EQ(interface.GetCurrentComplexInv(), "");
  Wait(1);
  EXPECT_FALSE(Get("spr_1").InTree());
}

TEST_F(OptionalWidgetsTest, TheDifficultyToggleFollowsTheGameModeOnlyWhileShown) {
  Start();
  Hud<DifficultyToggle>().Show("win_attic", "obj_place");
  EXPECT_EQ(GetDifficulty(Running(), "win_attic"), Difficulty::HARD);
  Click("obj_int_button_cd_button_casual");
  Hud<DifficultyToggle>().Hide();
  // Sent after Hide, with the same mode that gave HARD above: the CASUAL just chosen has to stand.
  Running().engine.bus.Send(GameModeNotice{GameMode::ADVANCED, GameMode::ADVANCED});
  EXPECT_EQ(GetDifficulty(Running(), "win_attic"), Difficulty::CASUAL);
}

}  // namespace
}  // namespace game
