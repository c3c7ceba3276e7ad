/*
 * Presses the HUD's buttons in a small three-room level and checks how the hint, the skip and the
 * puzzle help recharge, and how the buttons take their places, slide and give way to each other.
 * Every test begins with Start, which builds the driver that the other helpers use; the gates then
 * lead to the scene or the puzzle. Hint and skip times are read from the configuration and waited
 * out as shares of the whole, so the checks do not hang on its numbers. What the rooms were told
 * to do is counted in story.
 */
#include <cmath>
#include <map>

#include "desktop/drawing/bitmap.h"
#include "desktop/drawing/viewport.h"

#include "engine/notices.h"
#include "engine/settings.h"
#include "game/interface/hud/hud_fixture.h"
#include "game/interface/int_button_hint.h"
#include "game/interface/int_button_info.h"
#include "game/interface/int_button_skip.h"
#include "game/kernel/kernel.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/services/game_mode_rules.h"

namespace game {
namespace {

constexpr char HINT[] = "obj_int_button_hint_button";
constexpr char SKIP[] = "obj_int_button_skip_button";

class HudButtonsTest : public HudTest {
 protected:
  // The advanced mode takes the configuration's casual times, and the casual mode half of them.
  double HintTime() { return *driver->GetEngine().config.HintTime("casual"); }
  // The profile is set first, because the rules then take the mode over from it; a recharge under
  // way feels the change only after the second call.
  void SetMode(GameMode mode) {
    Running().profile.SetGameMode(mode);
    Running().game_mode_rules.ApplyProfileMode();
  }
  // The hint is used in the scene, where there is something to point at, and this press is what
  // starts the recharge the tests measure.
  void UseHint() {
    Go("obj_to_scene");
    Click(HINT);
  }
};

TEST_F(HudButtonsTest, TheHintShowsHowFarItHasRechargedAndChimesAtTheEnd) {
  Start();
  UseHint();
  Wait(HintTime() * 0.75);
  // The ring is made of two halves. With three quarters done, a quarter of the circle is still to
  // go: one half has arrived at 0 and the other has PI / 2 left to turn.
  EXPECT_NEAR(Get("spr_int_button_hint_reload_pers_left")->angle, 0, 0.02);
  EXPECT_NEAR(Get("spr_int_button_hint_reload_pers_right")->angle, -engine::PI / 2, 0.02);
  EXPECT_TRUE(Hud<ButtonHint>().Charging());
  Wait(HintTime() * 0.25 + 0.1);
  EXPECT_FALSE(Hud<ButtonHint>().Charging());
  EXPECT_EQ(driver->Audio().TimesPlayed("aud_hinton_sfx"), 1);
}

TEST_F(HudButtonsTest, ARechargeKeepsItsShareOverAChangeOfGameMode) {
  Start();
  UseHint();
  Wait(HintTime() * 0.49);
  SetMode(GameMode::CASUAL);
  // About half is left, and it stays half under each new time: casual needs half of HintTime(),
  // which leaves a quarter of it, and a custom time of 44 leaves 22.
  EXPECT_EQ(Hud<ButtonHint>().GetTimeRemain(), HintTime() / 4);

  Running().profile.SetCustom({.hint_value = 44});
  SetMode(GameMode::CUSTOM);
  EXPECT_EQ(Hud<ButtonHint>().GetTimeRemain(), 22);

  SetMode(GameMode::HARDCORE);
  EXPECT_FALSE(driver->Point(HINT));
  EXPECT_TRUE(Get("obj_int_button_hint_hardcore")->visible);
}

TEST_F(HudButtonsTest, ARechargePausesUnderTheOptionsAndGoesOnAfterARestart) {
  Start();
  UseHint();
  Wait(HintTime() / 2);
  Click("obj_int_button_menu");
  // A whole recharge time passes under the options and must add nothing to the half already
  // reached.
  Wait(HintTime());
  EXPECT_NEAR(Hud<ButtonHint>().GetTime(), 0.5, 0.02);

  driver->Quit();
  // The argument is built before Start runs, so the profile is read while the old driver still
  // exists. Start then lets a second go by in which the recharge continues, which the wider
  // tolerance below leaves room for.
  Start({.profile = driver->Profile()});
  EXPECT_NEAR(Hud<ButtonHint>().GetTime(), 0.5, 0.11);
}

TEST_F(HudButtonsTest, APuzzlesSkipRechargesOnlyWhileItIsOpen) {
  Start();
  const double full = *driver->GetEngine().config.SkipTime("casual");
  Go("obj_to_puzzle");
  EXPECT_FALSE(driver->Point(HINT));
  Wait(full / 2);
  Go("obj_give_up");
  EXPECT_FALSE(driver->Point(SKIP) || driver->Point("obj_int_button_info_impl"));
  // Long enough to fill the skip completely if it went on recharging outside its puzzle.
  Wait(full);

  Go("obj_to_puzzle");
  // Go waits two seconds after its press, and the part of that spent in the puzzle counts too, so
  // the share is only roughly a half.
  EXPECT_NEAR(Hud<ButtonSkip>().GetTime(), 0.5, 0.15);
  Wait(full / 2);
  Click(SKIP);
  EXPECT_EQ(story.puzzles_skipped, 1);
}

// The share of a dial's ring that is drawn blue, as a charged button's ring is.
double BlueShareOfRing(const desktop::Bitmap& frame, const engine::Rect& field, Vec2 centre, double radius) {
  // Looks at each pixel in the square round the ring and keeps those whose centre lies within 6
  // percent of the radius: for a radius of 46, distances from 43.24 to 48.76.
  int blue = 0;
  int all = 0;
  for (int y = static_cast<int>(centre.y - radius - 2); y <= static_cast<int>(centre.y + radius + 2); ++y) {
    for (int x = static_cast<int>(centre.x - radius - 2); x <= static_cast<int>(centre.x + radius + 2); ++x) {
      const double off = std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y);
      // Turns a field position into a column of the frame, which starts at the field's left edge:
      // were that -171, x = 0 would be column 171.
      const int px = x - static_cast<int>(field.x);
      if (std::abs(off - radius) > radius * 0.06 || px < 0 || px >= frame.Width() || y < 0 ||
          y >= frame.Height())
        continue;
      const desktop::Pixel pixel = frame.Row(y)[px];
      const int red = static_cast<int>((pixel >> 16) & 0xff);
      const int blue_part = static_cast<int>(pixel & 0xff);
      ++all;
      // Red is the third byte and blue the lowest, so 0x203080 has red 32 and blue 128, and
      // counts, as 128 is more than 92.
      if (blue_part > red + 60) ++blue;
    }
  }
  // With no pixel of the ring inside the frame the share is 0, which also avoids dividing by zero.
  return all ? static_cast<double>(blue) / all : 0;
}

// A button still recharging must not look ready, however nearly full its ring: a player who presses a ring
// that reads as charged and hears "still gathering" learns to distrust it. Ready, it is plainly blue.
TEST_F(HudButtonsTest, ARingStillFillingLooksUnlikeACharged) {
  Start({.width = engine::NARROW_WIDTH});
  const double full = *driver->GetEngine().config.SkipTime("casual");
  Click("obj_to_puzzle");
  Wait(1);  // both begin to recharge as the puzzle opens
  Click("obj_help");
  constexpr char SKIP_RING[] = "anm_int_button_skip_reload_pers";
  constexpr char HELP_RING[] = "anm_int_puzzlehelp_skip_load";
  constexpr double HELP_FULL = 15;
  // The help's ring has to fill first, as the waits below follow it to its end before they turn to
  // the skip.
  ASSERT_GT(full, HELP_FULL);
  const auto blue_share = [this](const char* ring) {
    const Object dial = Get(ring);
    // The ring's radius in the dial's own units, scaled by the length of the dial's x axis on the
    // screen.
    const double radius = 46 * dial.ToScreen().x_axis.Length();
    return BlueShareOfRing(driver->Frame(), desktop::VisibleField(driver->GetEngine().Width()),
                           dial.ScreenPos(), radius);
  };
  // The second already waited is taken off, so the help stands at 0.93 of 15, or 13.95 seconds.
  // The next wait adds 2.25 and brings it to 16.2, past its end.
  Wait(HELP_FULL * 0.93 - 1);
  EXPECT_LT(blue_share(HELP_RING), 0.05) << "the help's skip, nearly full";
  Wait(HELP_FULL * 0.15);
  EXPECT_GT(blue_share(HELP_RING), 0.3) << "the help's skip, charged";
  Click("obj_int_puzzlehelp_button_close");
  // Both have been recharging for 15 * 1.08 = 16.2 seconds by now; without them the skip reaches
  // 0.93 of its own time, and 1.08 after the next wait.
  Wait(full * 0.93 - HELP_FULL * 1.08);
  EXPECT_LT(blue_share(SKIP_RING), 0.05) << "the skip, nearly full";
  Wait(full * 0.15);
  EXPECT_GT(blue_share(SKIP_RING), 0.3) << "the skip, charged";
}

// The skip takes the hint's place as a puzzle opens and gives it back as it closes, and the two are never
// seen at once, one through the other: the skip's emblem over the word "Hint" read as a broken button.
TEST_F(HudButtonsTest, TheHintAndTheSkipAreNeverSeenThroughEachOther) {
  Start();
  const auto seen = [this](const char* button) {
    const Object inner = Get(Format("obj_int_button_{}_impl", button));
    return inner->visible && inner->alpha > 0.02;
  };
  for (const char* gate : {"obj_to_puzzle", "obj_give_up"}) {
    Click(gate);
    // Two seconds in steps of a sixtieth. Click is used above and not Go, whose wait would let the
    // exchange finish unwatched.
    for (int look = 0; look < 120; ++look) {
      Wait(1.0 / 60);
      EXPECT_FALSE(seen("hint") && seen("skip")) << gate << " at look " << look;
    }
  }
  EXPECT_TRUE(seen("hint"));
  EXPECT_FALSE(seen("skip"));
}

TEST_F(HudButtonsTest, EveryButtonFollowsItsEdgeAndCanBePressedInBothWidths) {
  Start({.width = engine::NARROW_WIDTH});
  Go("obj_to_puzzle");
  // The number says which edge a button keeps to: -1 the left, 0 neither, 1 the right. On
  // widening, a left one must move by -WIDE_MARGIN, a right one by WIDE_MARGIN, and the lock stay
  // put.
  const std::pair<const char*, int> buttons[] = {
      {"obj_int_button_menu", -1},       {"obj_int_button_guide", -1},
      {"obj_int_button_info_impl", -1},  {"obj_grifon_clk_normal", -1},
      {"obj_int_button_reset_impl", -1}, {"obj_int_button_lock", 0},
      {"obj_int_button_map_button", 1},  {SKIP, 1}};
  for (const auto& [button, edge] : buttons) {
    // The round before ended in the wide view, so each one has to go back to the narrow before
    // measuring.
    driver->GetEngine().SetWidescreen(false);
    const double narrow_x = Get(button).ScreenPos().x;
    EXPECT_TRUE(driver->Point(button)) << button;
    driver->GetEngine().SetWidescreen(true);
    EXPECT_EQ(Get(button).ScreenPos().x - narrow_x, edge * engine::WIDE_MARGIN) << button;
    EXPECT_TRUE(driver->Point(button)) << button;
  }
}

// Rules and Reset come in whole, never cut by the screen's edge, and answer the first press even while they
// still fade in.
TEST_F(HudButtonsTest, AButtonComingInLiesWholeOnTheScreenAndAnswersItsFirstPress) {
  Start();
  Click("obj_to_puzzle");
  const Object info = Get("obj_int_button_info_impl");
  // Waits for the button to appear, but for three seconds at most, so that one which never comes
  // fails the checks and does not hang the test.
  for (int tick = 0; tick < 150 && !info->visible; ++tick) Wait(0.02);
  Wait(0.1);
  for (const char* button : {"obj_int_button_info_impl", "obj_int_button_reset_impl"}) {
    // The fade is on the parent, not on the button. If it were already over, the press below would
    // say nothing about a button still coming in.
    ASSERT_LT(Running().scene[Get(button).Parent()]->alpha, 1) << button << " is on its way";
    EXPECT_TRUE(driver->Point(button)) << button;
  }
  // Left of where it rests, by the screen's edge, it would be cut.
  std::map<std::string, double> leftmost;
  for (int tick = 0; tick < 40; ++tick) {
    for (const char* button : {"obj_int_button_info_impl", "obj_int_button_reset_impl"}) {
      const double x = Get(button).ScreenBounds().value_or(Rect{}).x;
      // The right side is worked out before leftmost[button] creates its entry, so contains still
      // tells a first look from a later one. Otherwise the minimum would start from 0.
      leftmost[button] = leftmost.contains(button) ? std::min(leftmost[button], x) : x;
    }
    Wait(0.02);
  }
  Wait(1);
  for (const auto& [button, x] : leftmost) {
    EXPECT_GE(x, Get(button).ScreenBounds().value_or(Rect{}).x - 1e-6) << button << " came in from the edge";
  }
}

TEST_F(HudButtonsTest, MovedButtonsGoBackOnlyOnceTheyHaveSlidOut) {
  Start();
  Go("obj_to_puzzle");
  // Moves and mirrors the button away from its place, as a puzzle with its own arrangement might.
  const Object reset = Get("obj_int_button_reset_impl").SetPos({883, -348}).SetScale({-1, 1});
  // The flag sits on the info button but governs the reset button as well, which is the one
  // watched here.
  Hud<ButtonInfo>().set_default_pos = true;
  Click("obj_give_up");
  Wait(0.3);
  // While it is seen it slides out where it stands; put away with its room, it may go back at once.
  EXPECT_TRUE(reset->pos == (Vec2{883, -348}) || !reset->visible) << "it jumped back in sight";
  Wait(1);
  EXPECT_EQ(reset->pos, Vec2{});
  EXPECT_EQ(reset->scale, (Vec2{1, 1}));
}

TEST_F(HudButtonsTest, ARemarkStaysBehindInItsRoom) {
  Start();
  Running().interface.ShowRemark("bbt_grifon_lock");
  Wait(1);
  EXPECT_TRUE(driver->Point("obj_int_blackbartext_transpanent"));
  Go("obj_to_puzzle");
  EXPECT_FALSE(driver->Point("obj_int_blackbartext_transpanent"));
}

TEST_F(HudButtonsTest, NoWidgetHearsAMessageAfterItsLevelHasEnded) {
  Start({.facts = {.developer_build = true}});
  // Starts the level again, so that the HUD of the first run has ended by the time the message is
  // sent.
  driver->Start("level1");
  Wait(1);
  const double depth = Get("int_inventory")->depth;
  driver->GetEngine().bus.Send(CommandInventoryIncreaseZ{});
  // Exactly one step: a second listener left from the first run could raise it twice.
  EXPECT_EQ(Get("int_inventory")->depth, depth + 1);

  driver->Start("menu");  // which has no HUD
  driver->GetEngine().SetWidescreen(false);
  driver->Key('H');
  EXPECT_FALSE(Get("int_pet").Exists());
}

TEST_F(HudButtonsTest, ThePuzzleHelpRechargesWhileClosedAndThenSkipsAPart) {
  Start();
  Go("obj_to_puzzle");
  Wait(15);
  Go("obj_help");
  Go("obj_int_puzzlehelp_button_skip");
  EXPECT_EQ(story.parts_skipped, 1);
  // A skipped part is also noted in the puzzle's progress record, not just passed to the room.
  EXPECT_TRUE(Running().progress.Record("win_superpuzzle1").Get("skippuzzle_clk").IsSet());

  // The skip has just been used and is recharging again, so this press skips nothing and brings up
  // a dialog instead.
  Go("obj_help");
  Go("obj_int_puzzlehelp_button_skip");
  EXPECT_EQ(story.parts_skipped, 1);
  EXPECT_EQ(Running().interface.TopModal(), "int_dialog");
}

TEST_F(HudButtonsTest, ASecondPressOnTheFadingPuzzleHelpLeavesTheModalListAlone) {
  Start();
  Go("obj_to_puzzle");
  Running().interface.OpenModal("int_beneath");
  Go("obj_help");
  Click("obj_int_puzzlehelp_button_close");
  Wait(0.1);
  // Pressed while the help is still fading. A second removal from the list would take
  // "int_beneath" with it.
  Click("obj_int_puzzlehelp_button_close");
  EXPECT_EQ(Running().interface.TopModal(), "int_beneath");
}

}  // namespace
}  // namespace game
