/*
 * Plays scenes in a Sandbox and checks the input locks, the depth and visibility of the HUD's
 * widgets, and the box that announces key tasks. Each test builds its own Sandbox, so nothing
 * carries over between tests, while inside one test every step builds on the state the last one
 * left. A step is either a direct call on a module or a pointer action; Wait then lets game time
 * pass, and the outcome is read from named objects or through CanPress and Sees.
 */
#include "game/interface/frame/interface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "desktop/locations.h"
#include "engine/files.h"
#include "game/interface/frame/key_tasks.h"
#include "game/rules/sandbox.h"
#include "game/services/locks.h"
#include "game/story/chapter_level.h"

namespace game {
namespace {

TEST(Interface, LocksDoNotCountAndDoNotReleaseEachOther) {
  Sandbox player;
  Locks& locks = player.Modules().locks;
  locks.Lock(true);
  // Taken twice on purpose: the single release below has to be enough, so the plain lock is a flag
  // and not a counter.
  locks.Lock(true);
  locks.CustomLock(true, "house");
  locks.Lock(false);
  // Releasing a name that nobody took must leave "house" in force, which is why the apple still
  // refuses the press here.
  locks.CustomLock(false, "never_taken");
  EXPECT_FALSE(player.CanPress("spr_apple"));
  locks.CustomLock(false, "house");
  EXPECT_TRUE(player.CanPress("spr_apple"));
}

// A press made while the input is held, whose button comes up only after the lock has ended, is a click on
// what lies there, as one released under the lock would be; one dragged away first is none.
TEST(Interface, APressHeldPastTheLocksEndCountsAtItsRelease) {
  Sandbox player;
  int pressed = 0;
  player["spr_apple"].OnPress([&pressed] { ++pressed; });
  const Vec2 apple = player.Center("spr_apple");
  // The first round lets go on the apple and counts; the second lets go 200 to its right and does
  // not, so the total is 1.
  for (const Vec2 release : {apple, apple + Vec2{200, 0}}) {
    player.Modules().locks.Lock(true);
    player.Drive().Move(apple);
    player.Drive().Press(apple);
    player.Wait(0.05);
    player.Modules().locks.Lock(false);
    player.Wait(0.1);
    player.Drive().Move(release);
    player.Drive().Release(release);
    player.Wait(0.1);
  }
  EXPECT_EQ(pressed, 1);
}

TEST(Interface, AWidgetWithoutADepthTakesItsNumberInTheOrderOfAdding) {
  for (const bool collectors : {true, false}) {
    Sandbox player({.facts = {.collectors_edition = collectors}});
    // The guide button exists only in the collectors edition and is added before these widgets, so
    // it moves their numbers up by one: the popup gets 16 with it and 15 without.
    const int guide_button = collectors ? 1 : 0;
    EXPECT_EQ(player["int_popup"]->depth, 15 + guide_button);
    EXPECT_EQ(player["int_tutorial"]->depth, 22 + guide_button);
    // The same in both editions, so these two depths do not shift with the extra button.
    EXPECT_EQ(player["int_window"]->depth, 664);
    EXPECT_EQ(player["int_dialog_hint"]->depth, 0);

    player.Modules().interface.WidgetAdd(WidgetId::LOADING);  // the last one added lies over the HUD
    EXPECT_FALSE(player.CanPress("int_button_menu"));
  }
}

TEST(Interface, ALevelsHudTableGivesItsDifferencesFromTheStorys) {
  for (const bool collectors : {true, false}) {
    Sandbox player({.facts = {.collectors_edition = collectors}});
    Interface& interface = player.Modules().interface;
    EXPECT_EQ(player["int_dialog_character"]->depth, 8);
    EXPECT_EQ(interface.Find(WidgetId::ACHIEVEMENTS) != nullptr, collectors);

    // The HUD is already up, so this applies a second table to it: the character moves from 8 to
    // 26 and the achievements appear in both editions, while the guide button, which the table
    // leaves alone, still follows the edition.
    interface.WidgetsAdd(
        StoryHud().SetDepth(WidgetId::DIALOG_CHARACTER, 26).InEveryEdition({WidgetId::ACHIEVEMENTS}));
    EXPECT_EQ(player["int_dialog_character"]->depth, 26);
    EXPECT_NE(interface.Find(WidgetId::ACHIEVEMENTS), nullptr);
    EXPECT_EQ(interface.Find(WidgetId::BTN_GUIDE) != nullptr, collectors);
  }
}

TEST(Interface, AWidgetShownDuringItsFadeOutStaysShown) {
  Sandbox player;
  Interface& interface = player.Modules().interface;
  interface.ShowWidget(WidgetId::BTN_HINT, false, Interface::WIDGET_FADE_TIME);
  // Has to fall inside the fade, while the object is still visible, or showing it again would
  // prove nothing.
  player.Wait(0.3);
  EXPECT_TRUE(player["int_button_hint"]->visible);
  interface.ShowWidget(WidgetId::BTN_HINT, true);
  // Waits on so that a hide left over from the first fade would show up in the check below.
  player.Wait(1);
  EXPECT_TRUE(player.Sees("int_button_hint"));
}

TEST(Interface, TheFrostStaysInAPlaceThatIsNotListed) {
  Sandbox player;
  player.Go("gho_grove_chesthos");
  EXPECT_TRUE(player["spr_int_taskpanel_freeze"]->visible);
  // The frost is decided by the name passed in, so no visit to the shore is needed.
  player.Modules().interface.SetFreeze("rm_shore");
  EXPECT_FALSE(player["spr_int_taskpanel_freeze"]->visible);
}

TEST(KeyTasks, ADoneTaskIsShownBeforeTheNextWhichIsSavedAtOnce) {
  Sandbox player;
  // Gives the box time to come in, copies both texts before the click that closes it, then waits
  // for it to go. The header is compared as its string key, the description as the text on the
  // screen.
  const auto read_and_close = [&player] {
    player.Wait(3);
    const Names texts{player["txt_int_dialog_task_header"]->lettering->text,
                      player["txt_int_dialog_task_description"].ShownText()};
    player.ClickAt(engine::FIELD_CENTER);
    player.Wait(0.6);
    return texts;
  };

  int closed = 0;
  player.Modules().key_tasks.KeyTaskAdd("find_clock", [&closed] { ++closed; });
  const Names announced = read_and_close();
  EXPECT_EQ(closed, 1);

  player.Modules().key_tasks.KeyTaskDone(true, "stop_tim");
  // The new task is current at once, although the first box still reports the old one as done. The
  // box for the new task follows by itself once that one is closed.
  EXPECT_EQ(player.Modules().key_tasks.Current(), "stop_tim");
  EXPECT_EQ(read_and_close(), (Names{"str_dialog_task_header_done_task", announced[1]}));
  const Names next = read_and_close();
  EXPECT_EQ(next[0], "str_dialog_task_header_new_task");
  EXPECT_NE(next[1], announced[1]);

  player.Restart();
  player.Click("int_button_task");
  EXPECT_EQ(read_and_close(), (Names{"str_dialog_task_header_current_task", next[1]}));
  // With no next task named, none is left to show and the button stops answering.
  player.Modules().key_tasks.KeyTaskDone();
  EXPECT_FALSE(player.CanPress("int_button_task"));
}

// Every task says what it has to in three lines, which stand clear of the box's prompt below them.
TEST(KeyTasks, EveryTaskFitsAboveThePromptOfItsBox) {
  namespace fs = std::filesystem;
  constexpr double ROOM = 100;  // from the text's top to the prompt's
  // Takes the key from each line that starts with one, so "str_dialog_task_stop_tim = ..." would
  // give "str_dialog_task_stop_tim". The lookahead leaves out the headers and the dismiss prompt,
  // which are no tasks.
  const std::regex tasks(R"re(^(str_dialog_task_(?!header_|dismiss)\w+) = )re", std::regex::multiline);
  Sandbox player;
  const std::string texts = *engine::ReadFile(fs::path(desktop::GameRoot()) / "assets/strings/key_tasks.txt");
  int measured = 0;
  for (std::sregex_iterator match(texts.begin(), texts.end(), tasks), end; match != end; ++match) {
    const std::string key = (*match)[1].str();
    const double height = player["txt_int_dialog_task_description"].SetText(key).DrawnSize().y;
    EXPECT_LE(height, ROOM) << key << " takes " << height;
    ++measured;
  }
  // Keeps the test from passing with nothing measured, should the pattern stop matching the file.
  EXPECT_GT(measured, 10);
}

TEST(KeyTasks, NoTaskIsReportedDoneWhenNoneWasSet) {
  Sandbox player;
  int ended = 0;
  // There is nothing to report, so no box opens, yet the callback must still run, or a caller
  // waiting for it would hang.
  player.Modules().key_tasks.KeyTaskDone(true, std::nullopt, [&ended] { ++ended; });
  player.Wait(3);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(player.Sees("obj_int_dialog_task"));

  player.Modules().key_tasks.KeyTaskDone(true, "stop_tim");
  player.Wait(3);
  // With no earlier task, the first box is already the new task's and no "done" box comes before
  // it.
  EXPECT_EQ(player["txt_int_dialog_task_header"]->lettering->text, "str_dialog_task_header_new_task");
}

}  // namespace
}  // namespace game
