/*
 * Drives the achievement rules directly, with the calls that mark a scene's or puzzle's start,
 * finds and win, instead of playing them. Times and hint use are written into the progress records
 * beforehand, and the outcome is read as counters in the profile or through IsDone. Some tests
 * restart the level midway to check what outlives it.
 */
#include "game/rules/achievements.h"

#include "engine/strings.h"
#include "game/kernel/profile.h"
#include "game/kernel/progress.h"
#include "game/rules/achievement_list.h"
#include "panel_fixture.h"

namespace game {
namespace {

class AchievementsTest : public PanelTest {
 protected:
  Achievements& rules() { return level().achievements; }
  // Gives -1 where the profile holds no integer of that name, so a missing counter is not mistaken
  // for one at 0.
  int Counter(const char* name) {
    return level().profile.Table().Get("achievements").Get("count").Get(name).Int().value_or(-1);
  }
  // The time is stored before the start, so the scene goes on from there and a ten-minute visit
  // needs no waiting.
  void StartScene(double time_passing) {
    level().progress.EditRecord("win_chest")["time_passing"] = time_passing;
    rules().PassingHoStart();
  }
};

TEST_F(AchievementsTest, EachPlaqueHasItsOwnAchievementWithTexts) {
  for (int position = 1; position <= ACHIEVEMENT_COUNT; ++position) {
    const Achievement& achievement = *FindAchievement(GetNameAchiev(position).value());
    EXPECT_TRUE(level().engine.strings.Has(achievement.NameText())) << position;
    EXPECT_TRUE(level().engine.strings.Has(achievement.DescriptionText())) << position;
  }
}

TEST_F(AchievementsTest, OneThatStillWaitsForItsBannerSurvivesTheLevelSwitch) {
  rules().CountGetCollect();
  // Both are earned at once, but the banner shows only the first; the second must already be done
  // when the restart cuts off its turn.
  rules().CountGetCollect2();
  EXPECT_EQ(TextId("txt_int_achievements_achiev_name"), "str_achievements_name_get_collect_1");
  RestartLevel();
  EXPECT_TRUE(rules().IsDone("get_collect2_1"));
}

TEST_F(AchievementsTest, ASceneIsJudgedByItsTimeAndItsHints) {
  // The rows build on each other. Hints do not break the streak, which goes 1, 2 and then 0 at 600
  // s, but a hinted win adds nothing to clean_wins. The limits are strict: 600 s is not slow and
  // 601 is, 60 s is not quick and 59 is. Once earned, slow stays true in the last row despite its
  // 59 s.
  const struct {
    double time;
    bool hinted;
    int streak, clean_wins;
    bool slow, quick;
  } wins[] = {{180, false, 1, 1, false, false},
              {60, true, 2, 1, false, false},
              {600, false, 0, 2, false, false},
              {601, true, 0, 2, true, false},
              {59, false, 1, 3, true, true}};
  GoTo("ho_chest");
  for (const auto& win : wins) {
    SCOPED_TRACE(win.time);
    StartScene(win.time);
    level().progress.EditRecord("win_chest")["hint_clk"] = win.hinted;
    rules().PassingHoWin();
    EXPECT_EQ(Counter("ho_3"), win.streak);
    EXPECT_EQ(Counter("win_ho"), win.clean_wins);
    EXPECT_EQ(rules().IsDone("ho_ten_min"), win.slow);
    EXPECT_EQ(rules().IsDone("ho_one_min"), win.quick);
  }
  EXPECT_TRUE(rules().IsDone("not_skip_ho_1"));
}

TEST_F(AchievementsTest, QuickFindsCountFromTheFirstOfThem) {
  GoTo("ho_chest");
  StartScene(40);
  rules().PassingHoCheck();
  rules().PassingHoCheck();
  // Were the two finds before this win still counted, the next one would make three at once and
  // earn the achievement too early.
  rules().PassingHoWin();  // takes the stopwatch away, as before a scene's last find is checked
  rules().PassingHoCheck();
  for (const double pause : {4.5, 1.0}) {
    Wait(pause);
    rules().PassingHoCheck();
  }
  // The finds since the win came at 0, 4.5 and 5.5 s, too far apart. One more at 5.5 s makes three
  // within a second.
  EXPECT_FALSE(rules().IsDone("ho_three_obj_three"));
  rules().PassingHoCheck();
  EXPECT_TRUE(rules().IsDone("ho_three_obj_three"));
  EXPECT_FALSE(rules().IsDone("ho_five_obj_five"));
}

TEST_F(AchievementsTest, APuzzlesTimeAddsUpOverVisitsAndRestarts) {
  GoTo("mg_rings");
  for (int visit = 0; visit < 2; ++visit) {
    rules().PassingMgStart();
    Wait(31);
    rules().PassingMgStop();
    RestartLevel();
  }
  rules().PassingMgStart();
  rules().PassingMgWin();
  EXPECT_EQ(Counter("win_mg"), 1);
  // The last visit takes no time, but the two before it add up to 62 s, over the minute, even with
  // a restart after each.
  EXPECT_FALSE(rules().IsDone("mg_one_min_1"));
}

TEST_F(AchievementsTest, AReplayCountsOnceAndOnlyWhenClean) {
  GoTo("ho_chest");
  // The hinted replay leaves the count at 0, the first clean one makes it 1, and a second clean
  // one of the same scene adds nothing.
  for (const auto& [hinted, count] : {std::pair{true, 0}, {false, 1}, {false, 1}}) {
    level().profile.ProgressSet(ProgressType::SCR)["win_chest"]["hint_clk"] = hinted;
    rules().PassingSecretWin();
    EXPECT_EQ(Counter("secret"), count);
  }
}

TEST_F(AchievementsTest, HardcoreMustBeTheOnlyModeEverUsed) {
  for (const GameMode second : {GameMode::CASUAL, GameMode::HARDCORE}) {
    // Each pass needs a fresh start: the CASUAL counted in the first would otherwise spoil the
    // second, which expects the achievement.
    rules().AchievementsInit();
    level().profile.SetChapter(ProgressType::STD, {.gamestart = true, .chapter = "level1"});
    rules().CountHardMode(GameMode::HARDCORE);
    rules().CountHardMode(second);
    rules().PassingHardCoreWin();
    EXPECT_EQ(rules().IsDone("hard_mode"), second == GameMode::HARDCORE);
  }
}

}  // namespace
}  // namespace game
