// Every hidden-object scene and puzzle, in the story and in its replay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/moves.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

struct Puzzle {
  std::string word;
  std::string room;  // where it is played; its replay, if it has one, is this with "_scr"
  bool has_replay = true;
  int moves_before_restart = 3;
  bool reset_restores_start = true;  // in the saved record, after one move
};

const Puzzle PUZZLES[] = {
    {.word = "chesthos", .room = "ho_chesthos", .moves_before_restart = 10},
    {.word = "cage", .room = "rm_wintercastle", .has_replay = false},
    {"entrymg", "mg_entrymg"},
    {.word = "picturehos", .room = "ho_picturehos", .moves_before_restart = 8},
    {.word = "timewarp1", .room = "mg_timewarp1", .has_replay = false, .moves_before_restart = 1},
    {.word = "pennant", .room = "rm_hall", .has_replay = false},
    {.word = "magichos", .room = "ho_magichos", .moves_before_restart = 17},
    {.word = "carthos", .room = "ho_carthos", .moves_before_restart = 5},
    {.word = "finalmg", .room = "mg_finalmg", .moves_before_restart = 5, .reset_restores_start = false},
    {"superpuzzle1", "mg_superpuzzle1"},
    {.word = "timewarp2", .room = "mg_timewarp2", .has_replay = false, .moves_before_restart = 2},
};

struct Case {
  Puzzle puzzle;
  bool replay;

  std::string Word() const { return replay ? puzzle.word + "_scr" : puzzle.word; }
  friend void PrintTo(const Case& tested, std::ostream* out) { *out << tested.Word(); }
};

std::vector<Case> Cases(bool (*wanted)(const Case&)) {
  std::vector<Case> cases;
  for (const Puzzle& puzzle : PUZZLES) {
    for (const bool replay : {false, true}) {
      if ((!replay || puzzle.has_replay) && wanted({puzzle, replay})) cases.push_back({puzzle, replay});
    }
  }
  return cases;
}

// The record without its clocks.
Value Position(Player& player, const std::string& word) {
  Value record = player.Record("win_" + word);
  for (const char* clock : {"time_passing", "skiptimer", "puzzletimer"}) record.Erase(clock);
  return record;
}

class Puzzles : public testing::TestWithParam<Case> {
 protected:
  Puzzles()
      : player(GetParam().replay ? SavedInReplay(puzzle.room + "_scr") : SavedBefore(win, puzzle.room),
               GetParam().replay ? "levelscr" : "level1") {
    Enter();
  }

  void Enter() {
    player.Settle();
    if (!GetParam().replay) Approach(player, win);
  }

  void ExpectWon() {
    player.Settle();
    EXPECT_THAT(player.Misses(), testing::IsEmpty());
    if (!GetParam().replay) {
      EXPECT_TRUE(player.Done(win));
      return;
    }
    EXPECT_EQ(player.Room(), "rm_mysteryroom");
    EXPECT_EQ(player.Drive().Profile().Get("achievements").Get("count").Get("secret").Int(), 1);
  }

  const Puzzle puzzle = GetParam().puzzle;
  const std::string word = GetParam().Word();
  const std::string win = "win_" + word;
  Player player;
};

TEST_P(Puzzles, IsResumedAfterARestartAndWon) {
  player.Look(word + "-start");
  for (int i = 0; i < puzzle.moves_before_restart; ++i) MakeMove(player, word);
  player.Settle();
  player.Look(word + "-in-play");
  const Value before = Position(player, word);
  const Value tasks = player.Drive().Tasks();

  player.Restart();
  Enter();
  player.Look(word + "-resumed");
  EXPECT_EQ(Position(player, word).ToJson(), before.ToJson());
  EXPECT_EQ(player.Drive().Tasks().ToJson(), tasks.ToJson());

  Solve(player, word);
  ExpectWon();
}

INSTANTIATE_TEST_SUITE_P(All, Puzzles, testing::ValuesIn(Cases([](const Case&) { return true; })),
                         testing::PrintToStringParamName());

class MiniGames : public Puzzles {};

TEST_P(MiniGames, IsWonAfterAResetOrBySkipping) {
  player.Click("obj_int_button_info_impl");
  player.Wait(1);
  player.Look(word + "-rules");
  player.Click("obj_dialog_transpanent");
  player.Settle();

  const Value start = Position(player, word);
  MakeMove(player, word);
  if (player.CanPress("obj_int_button_reset_impl")) {
    player.Click("obj_int_button_reset_impl");
    player.Settle();
    if (puzzle.reset_restores_start) {
      EXPECT_EQ(Position(player, word).ToJson(), start.ToJson());
    }
  }

  if (GetParam().replay) {
    Solve(player, word);
  } else {
    constexpr double SKIP_RECHARGE = 31;
    player.Wait(SKIP_RECHARGE);
    player.Click("obj_int_button_skip_impl");
  }
  ExpectWon();
}

INSTANTIATE_TEST_SUITE_P(All, MiniGames, testing::ValuesIn(Cases([](const Case& c) {
                           return !c.puzzle.room.starts_with("ho_");
                         })),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace play
