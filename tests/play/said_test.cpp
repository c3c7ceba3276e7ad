// Whatever the player does in chapter two, the screen answers it: a line, a film or a talk, or the room,
// close-up or scene that it opens. A thing taken or set in place says what it is, or how many are still
// wanting, as the rest of the chapter does, and does not pass in silence.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/chapters.h"
#include "support/story.h"

namespace play {
namespace {

TEST(Said, EveryStepOfChapterTwoIsAnswered) {
  const Chapter& chapter = CHAPTER_2;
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
  EXPECT_THAT(silent, testing::IsEmpty());
}

}  // namespace
}  // namespace play
