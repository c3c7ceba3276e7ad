// No flurry of presses, drags and keys can break the chapter. ./test runs this under the sanitizers too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/catalogue/full_catalogue.h"
#include "game/kernel/object_names.h"
#include "support/chapters.h"
#include "support/front_end.h"
#include "support/mischief.h"
#include "support/moves.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

// Its parameter holds the seed.
template <typename Param>
class Mischief : public testing::TestWithParam<Param> {
 protected:
  void Flurry(Player& player) {
    constexpr int MOST_INPUTS = 30;
    Rampage(player, random, random.Int(1, MOST_INPUTS));
    TidyUp(player);
  }

  // Stops the player at some moment of what it does, so that the next flurry meets things in motion.
  void CutShort(Player& player, double longest, const std::function<void()>& play) {
    struct Stop {};
    player.on_tick = [left = random.Real(0, longest)]() mutable {
      if ((left -= engine::Engine::STEP) < 0) throw Stop{};
    };
    try {
      play();
    } catch (const Stop&) {
    }
    player.on_tick = {};
  }

  static int SeedOf(const Run& run) { return run.seed; }
  static int SeedOf(int seed) { return seed; }

  const int seed = SeedOf(this->GetParam());
  engine::Random random{static_cast<std::uint64_t>(seed)};
};

class AnyInput : public Mischief<Run> {};
class AnyInputInReplays : public Mischief<int> {};

constexpr double STEP_TIME = 3;  // seconds; most steps are over by then
constexpr double SKIP_RECHARGE = 31;
constexpr double PUZZLE_TIME = 12;  // for a few moves

TEST_P(AnyInput, LeavesTheChapterFinishable) {
  const Chapter& chapter = *GetParam().chapter;
  drive::DriverOptions options = NewGame(chapter, seed);
  // The bonus chapter is the collector's edition's only.
  options.facts.collectors_edition = chapter.progress == "ext" || seed % 4 != 0;
  Player player(options, chapter.level);

  const auto goes_on_after_flurry = [&] {
    if (Finished(player, chapter)) return false;
    Flurry(player);
    if (player.Level() == "menu" && !Finished(player, chapter)) ContinueStory(player, chapter.progress);
    player.Settle();
    return !Finished(player, chapter);
  };

  // Each step gets a flurry before it, one at its place, and one in the middle of it.
  while (goes_on_after_flurry()) {
    const std::string step = NextStep(player);
    if (step == chapter.last_step) {
      EXPECT_THAT(player.Inventory(), testing::UnorderedElementsAreArray(chapter.leftovers));
    }
    Approach(player, step);
    if (!goes_on_after_flurry()) break;
    if (player.Done(step)) continue;
    Approach(player, step);
    if (step.starts_with("win_") && random.Int(0, 1)) player.Wait(SKIP_RECHARGE);
    CutShort(player, step.starts_with("win_") ? PUZZLE_TIME : STEP_TIME, [&] { DoStep(player, step); });
    if (!goes_on_after_flurry()) break;
    DoStep(player, step);
  }
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

TEST_P(AnyInputInReplays, LeavesEachReplayWinnable) {
  constexpr int FLURRIES = 4;
  for (const auto& [room, factory] : game::FullCatalogue().rooms) {
    if (!room.ends_with("_scr")) continue;
    SCOPED_TRACE(room);
    const std::string word = game::GetObjectName(room);
    drive::DriverOptions options = SavedInReplay(room);
    options.seed = seed;
    Player player(options, "levelscr");
    // The mystery room moves a win from the puzzle's record into its own list.
    const auto won = [&] {
      const Value book = player.Record("mysteryroom");
      return player.Done("win_" + word) || !book.Get("state").Items().empty();
    };

    for (int i = 0; i < FLURRIES && !won(); ++i) {
      Flurry(player);
      if (won()) break;
      if (player.Level() == "menu") player.Drive().Start("levelscr");
      player.Settle();
      i + 1 < FLURRIES ? CutShort(player, PUZZLE_TIME, [&] { Solve(player, word); }) : Solve(player, word);
    }
    player.Settle();
    EXPECT_EQ(player.Room(), "rm_mysteryroom");
    EXPECT_TRUE(won());
    EXPECT_THAT(player.Misses(), testing::IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, AnyInput, testing::ValuesIn(Runs(3)), testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(Seeds, AnyInputInReplays, testing::ValuesIn(Seeds(3)),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace play
