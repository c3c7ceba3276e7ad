/*
 * Puts lines into the remark bar and checks which one shows, how long it stays, how tall the bar
 * grows and which portrait goes with it. The tests call the remarks module directly, let game time
 * pass with Wait, then read the scene. Remark does its own waiting before it reads, so a reading
 * also moves the clock on. A test builds its own Sandbox, so nothing is carried from one test to
 * the next.
 */
#include "game/rules/remarks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "game/kernel/progress.h"
#include "game/rules/sandbox.h"

namespace game {
namespace {

// Gives the text key, not the translated words, and "" when the bar can't be pressed. The wait
// lets a bar that is just opening or closing settle first.
std::string Remark(Sandbox& player) {
  player.Wait(0.7);
  return player.CanPress("obj_int_blackbartext_transpanent") ? player["txt_int_blackbartext"]->lettering->text
                                                             : "";
}

TEST(Remarks, TheLastOneStaysUntilItIsClicked) {
  Sandbox player;
  // No time passes between the three calls, so each line has to give way to the next at once.
  for (const char* key : {"bbt_first", "bbt_second", "bbt_wrongapply_4"})
    player.Modules().remarks.ShowBbt(key);
  player.Wait(30);
  EXPECT_EQ(Remark(player), "bbt_wrongapply_4");
  EXPECT_TRUE(player.CanPress("spr_apple"));
  player.Look("remark");
  player.Click("obj_int_blackbartext_transpanent");
  EXPECT_EQ(Remark(player), "");
}

// A shrug at a thing let go where nothing wanted it goes once the story moves on; any other line stays.
TEST(Remarks, AShrugGoesOnceAStepIsDone) {
  Sandbox player;
  for (const char* key : {"bbt_wrongapply_4", "bbt_refuse_2", "bbt_first"}) {
    player.Modules().remarks.ShowBbt(key);
    player.Wait(1);
    // The key makes a new event name in each round; an event already done would not count as a
    // fresh step.
    player.Modules().progress.SetEventDone(std::string("get_after_") + key);
    EXPECT_EQ(Remark(player), std::string(key) == "bbt_first" ? key : "") << key;
  }
}

// The bar grows downwards for a third line, and then meets the close button of the tallest close-ups (the
// bonus chapter's well stands highest, from y 84). So every remark says what it has to in two lines.
TEST(Remarks, EveryOneFitsInTwoLinesAboveTheCloseUps) {
  constexpr double HIGHEST_CLOSE_BUTTON = 84;
  Sandbox player;
  int remarks = 0;
  // Group 1 is what TextKeys collects. With multiline, ^ matches at the start of each line and not
  // just at the start of the file.
  for (const std::string& key :
       TextKeys(std::regex(R"re(^((?:bbt_|str_book_voc)\w+) = )re", std::regex::multiline))) {
    player.Modules().remarks.ShowBbt(key);
    player.Wait(0.7);
    const auto bar = player["grd_int_blackbartext"].ScreenBounds();
    ASSERT_TRUE(bar);
    EXPECT_LT(bar->y + bar->h, HIGHEST_CLOSE_BUTTON) << key << " takes " << bar->h;
    ++remarks;
  }
  // Without this, a pattern that matched nothing would let the test pass unchecked.
  EXPECT_GT(remarks, 200);
}

TEST(Remarks, ThePortraitFollowsTheKeyAndTheStory) {
  const struct {
    ProgressType story;
    std::string key;
    std::string portrait;
  } cases[] = {
      {ProgressType::STD, "bbt_log_use_saw", "anm_blackbartext_lipsing_cyclical"},
      {ProgressType::STD, "bbt_log_use_saw_wrong", "anm_blackbartext_lipsing_thought"},
      {ProgressType::STD, "str_book_voc1", "anm_blackbartext_lipsing_book"},
      {ProgressType::EXT, "bbt_log_use_saw_wrong", "anm_blackbartext_lipsing_grandma"},
      {ProgressType::EXT, "bbt_book4_firstopen", "anm_blackbartext_lipsing_book"},
      {ProgressType::EXT, "bbt_alchemical_firstopen", "spr_blackbartext_lipsing_ho"},
  };
  Sandbox player;
  for (const auto& [story, key, portrait] : cases) {
    player.Modules().progress.SetCurrent(story);
    player.Modules().remarks.ShowBbt(key);
    player.Wait(0.7);
    // Portraits are compared by name, not by row, because the book portrait stands in two rows.
    for (const auto& other : cases) EXPECT_EQ(player.Sees(other.portrait), other.portrait == portrait) << key;
  }
}

TEST(Remarks, VariantsComeInTurnAlsoOverARestart) {
  Sandbox player;
  Names shown;
  for (int i = 0; i < 4; ++i) {
    // Two variants are used up before the restart, so the third must follow it, and the fourth
    // call wraps round to the first.
    if (i == 2) player.Restart();
    player.Modules().remarks.ShowBbt("bbt_wrongapply", 3);
    shown.push_back(Remark(player));
  }
  EXPECT_THAT(shown, testing::ElementsAre("bbt_wrongapply_1", "bbt_wrongapply_2", "bbt_wrongapply_3",
                                          "bbt_wrongapply_1"));
}

TEST(Remarks, AWrongUseNeverRepeatsItselfAndIsOnlyHeardInHardcore) {
  Sandbox player;
  std::string last;
  for (int i = 0; i < 20; ++i) {
    player.Modules().remarks.WrongApply();
    const std::string remark = Remark(player);
    // `last` starts empty, so the first round also proves that a remark appeared.
    EXPECT_NE(remark, last);
    // Drawn text equal to the key would mean that the key has no translation.
    EXPECT_NE(player["txt_int_blackbartext"].ShownText(), remark);
    last = remark;
  }

  Sandbox hardcore({.mode = GameMode::HARDCORE});
  hardcore.Modules().remarks.WrongApply();
  EXPECT_EQ(Remark(hardcore), "");
  EXPECT_EQ(hardcore.Drive().Audio().TimesPlayed("aud_wrongapply3"), 1);
}

}  // namespace
}  // namespace game
