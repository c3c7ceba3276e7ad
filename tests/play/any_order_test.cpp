// Whichever of the open steps the player takes next, the chapter can be finished.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/random.h"
#include "support/chapters.h"
#include "support/story.h"

namespace play {
namespace {

// Plays a chapter through from a new game, each turn settling the player, shuffling the steps then
// open and doing the first, with one seed behind both the options and the shuffles.
class AnyOrder : public testing::TestWithParam<Run> {};

TEST_P(AnyOrder, FinishesTheChapter) {
  const auto [chapter_row, seed] = GetParam();
  const Chapter& chapter = *chapter_row;
  const bool leaves_things_lying = seed % 2 == 0;
  drive::DriverOptions options = NewGame(chapter, seed);
  // Seed 6, for one, leaves things lying, is no collector's edition (6 % 4 is 2) and plays narrow
  // (6 % 3 is 0).
  options.facts.collectors_edition = seed % 4 < 2;
  options.width = seed % 3 ? engine::WIDE_WIDTH : engine::NARROW_WIDTH;
  Player player(options, chapter.level);
  engine::Random random(seed);

  while (player.Settle(), !Finished(player, chapter)) {
    Names open = OpenSteps(player);
    random.Shuffle(open);
    // The shuffled order holds within each group, so a get_ step comes first only when no other
    // kind is open.
    if (leaves_things_lying)
      std::ranges::stable_partition(open, [](auto& step) { return !step.starts_with("get_"); });
    if (open.empty()) player.GiveUp("no step is open");
    DoStep(player, open.front());
  }
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, AnyOrder, testing::ValuesIn(Runs(4)), testing::PrintToStringParamName());

}  // namespace
}  // namespace play
