// No flurry of presses, drags and keys can break the chapter. ./test runs this under the sanitizers too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/chapters.h"
#include "support/front_end.h"
#include "support/mischief.h"
#include "support/moves.h"
#include "support/story.h"

namespace play {
namespace {

class AnyInput : public testing::TestWithParam<int> {};

TEST_P(AnyInput, LeavesTheChapterFinishable) {
  constexpr int MOST_INPUTS = 30;
  constexpr int MOST_MOVES = 6;
  const int seed = GetParam();
  drive::DriverOptions options = NewGame(seed);
  options.facts.collectors_edition = seed % 4 != 0;
  Player player(options, CHAPTER_1.level);
  engine::Random random(seed);

  const auto rampage = [&] {
    Rampage(player, random, random.Int(1, MOST_INPUTS));
    TidyUp(player);
    if (player.Level() == "menu" && !Finished(player, CHAPTER_1)) ContinueGame(player);
    player.Settle();
    return !Finished(player, CHAPTER_1);
  };
  const auto still_open = [&](const std::string& step) {
    return std::ranges::count(OpenSteps(player), step) > 0;
  };

  // Each step gets a flurry before it, one at its place, and in a puzzle one more after a few moves.
  while (rampage()) {
    const std::string step = NextStep(player);
    Approach(player, step);
    if (!rampage()) break;
    if (step.starts_with("win_") && still_open(step)) {
      Approach(player, step);
      for (int moves = random.Int(1, MOST_MOVES); moves > 0 && !player.Done(step); --moves) {
        MakeMove(player, step.substr(4));
      }
      if (!rampage()) break;
    }
    DoStep(player, step);
  }
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, AnyInput, testing::ValuesIn(Seeds(3)), testing::PrintToStringParamName());

}  // namespace
}  // namespace play
