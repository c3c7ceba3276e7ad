// Whatever the player does in chapter two and the bonus chapter, the screen answers it: a line, a film or a
// talk, or the room, close-up or scene that it opens. A thing taken or set in place says what it is, or how
// many are still wanting, as the rest of the chapter does, and does not pass in silence.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/strings.h"
#include "support/chapters.h"
#include "support/story.h"

namespace play {
namespace {

// The steps of the chapter, played through from a new game, that nothing on the screen answers.
Names Unanswered(const Chapter& chapter) {
  Player player(NewGame(chapter, 1), chapter.level);
  Names silent;
  while (player.Settle(), !Finished(player, chapter)) {
    const std::string step = NextStep(player);
    Approach(player, step);
    const std::string before = Shown(player);
    const std::string room = player.Room();
    const Names zones = player.Zones();
    bool answered = false;
    const auto look = [&] {
      const std::string now = Shown(player);
      answered = answered || (!now.empty() && now != before) || player.Sees("obj_int_dialog_video_input") ||
                 player.Sees("obj_int_dialog_task") || player.Sees("obj_int_dialog_character");
    };
    player.on_tick = look;
    DoStep(player, step);
    player.Wait(1);
    player.on_tick = {};
    look();
    if (!answered && player.Room() == room && player.Zones() == zones) silent.push_back(step);
  }
  return silent;
}

TEST(Said, EveryStepOfChapterTwoIsAnswered) { EXPECT_THAT(Unanswered(CHAPTER_2), testing::IsEmpty()); }

// In the bonus chapter too, a thing taken or set says what it is. Quiet are only the last part of a thing
// made in the bag, whose whole says what it is as it is taken up, the two puzzles that end by showing what
// they open, and the skeleton's last finger, which only lets go of what it held.
TEST(Said, EveryStepOfTheBonusChapterIsAnswered) {
  EXPECT_THAT(Unanswered(CHAPTER_EXT),
              testing::UnorderedElementsAre(
                  "use_arrows", "use_bagpattern3", "use_stone", "use_book3", "use_mindsymbol", "use_axhandle",
                  "use_chestelement2", "use_suitcaseelement2", "use_stud1", "use_hook", "use_deathsymbol",
                  "use_blackdiamond", "win_hatchroom", "win_rootroom", "clk_sceletal_hand4"));
}

// The lines are one table for the whole game, so a step named alike in two chapters (the griffin's and the
// cat's "use_pet1") says a line of its chapter's own, and never the other chapter's.
TEST(Said, AStepNamedAlikeInTwoChaptersHasNoLineForBoth) {
  Player player(NewGame(CHAPTER_1, 1), CHAPTER_1.level);
  const engine::Strings& strings = player.Drive().GetEngine().strings;
  std::map<std::string, int> chapters_of;
  for (const Chapter* chapter : {&CHAPTER_1, &CHAPTER_2, &CHAPTER_3, &CHAPTER_EXT}) {
    std::set<std::string> steps;
    for (const game::GraphRow& row : chapter->graph) steps.insert(row.name);
    for (const std::string& step : steps) ++chapters_of[step];
  }
  Names shared;
  for (const auto& [step, chapters] : chapters_of)
    if (chapters > 1 && strings.Has("bbt_" + step + "_done")) shared.push_back(step);
  EXPECT_THAT(shared, testing::IsEmpty());
}

}  // namespace
}  // namespace play
