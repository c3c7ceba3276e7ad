/*
 * Plays the five-part clock puzzle and checks that its saved record, pictures and sound agree
 * after moves, restarts, resets, random dragging and skips. The fixture's tests start from the
 * same profile and step forward with MakeMove until the record says that the part before the
 * wanted one is done. Most checks then compare that record, or an object's property, before and
 * after a disturbance. The replay test stands apart, with its own profile and level.
 */
#include <gmock/gmock.h>

#include <random>

#include "engine/format.h"
#include "support/moves.h"
#include "support/saved_game.h"
#include "support/story.h"

namespace play {
namespace {

using engine::Format;
using testing::Contains;
using testing::IsEmpty;
using testing::Not;

constexpr char WORD[] = "superpuzzle1";
constexpr char ROOM[] = "mg_superpuzzle1";
constexpr char WIN[] = "win_superpuzzle1";
constexpr char RESET[] = "obj_int_button_reset_impl";
constexpr char HUM[] = "aud_active_signs_env";

class MagicClock : public testing::Test {
 protected:
  // Part n begins once flag n - 2 of the state list is set, so PlayUpTo(2) makes moves until flag
  // 0 is set. Part 1 would ask for index -1, which is why the loops over parts call this only from
  // 2 on.
  void PlayUpTo(int part) {
    while (!player.Record(WIN).Get("state").At(part - 2).IsSet()) MakeMove(player, WORD);
  }
  void Press(const std::string& object) {
    player.Click(object);
    player.WaitUntilFree();
  }
  Value Property(const std::string& object, const char* name) {
    return player.Drive().Object(object).Get(name);
  }

  Player player{SavedAfter({"use_timeamulet", "see_dying"}, ROOM), "level1"};
};

TEST_F(MagicClock, EveryPartOutlastsARestart) {
  for (int part = 1; part <= 5; ++part) {
    if (part > 1) PlayUpTo(part);
    // One move into the part gives the restart unfinished work to lose, not just the flags of
    // finished parts.
    MakeMove(player, WORD);
    const Value before = player.Record(WIN);
    player.Restart();
    player.Settle();
    player.Look(Format("clock_part{}", part));
    for (const char* field : {"state", "pairs", "relations", "field", "pentagram", "twist"})
      EXPECT_EQ(player.Record(WIN).Get(field), before.Get(field)) << field << " in part " << part;
  }
}

TEST_F(MagicClock, IsSolvedFromWhereverFumblingLeavesEachDial) {
  const Vec2 dials[] = {{232, 202}, {792, 202}, {232, 470}, {792, 470}, {512, 336}};
  // A fixed seed repeats the same presses on each run, so that a failure can be reproduced.
  std::mt19937 random(1);
  for (int part = 1; part <= 5; ++part) {
    if (part > 1) PlayUpTo(part);
    std::uniform_real_distribution<double> off_centre(-120, 120);
    // Each call draws a new point up to 120 off the dial's centre on either axis, for the first
    // dial x from 112 to 352 and y from 82 to 322. Press and release therefore land apart, and
    // make drags rather than plain clicks.
    const auto somewhere = [&] { return dials[part - 1] + Vec2{off_centre(random), off_centre(random)}; };
    for (int i = 0; i < 200; ++i) {
      player.Drive().Press(somewhere());
      player.Drive().Release(somewhere());
      player.Wait(0.2);
    }
    player.WaitUntilFree();
  }
  Solve(player, WORD);
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST_F(MagicClock, ItsHeartLeadsIntoThePast) {
  Solve(player, WORD);
  player.Settle();
  EXPECT_EQ(player.Room(), ROOM);
  Press("obj_superpuzzle_use_magicwatchpart");
  player.Wait(1);
  player.Look("clock_open");

  DoStep(player, "use_magicwatchpart");
  EXPECT_EQ(player.Room(), "rm_summercastle");
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_magicwatchpart")));
  EXPECT_THAT(player.Drive().Profile().ToJson(), testing::HasSubstr("stop_tim"));
  EXPECT_EQ(Property("obj_int_button_info_impl", "pos_x"), Value(0));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST_F(MagicClock, ResetFreesTheLinksAndARestartKeepsTheSparksGlow) {
  const std::string link = "spr_superpuzzle1_mg2_symb_3_link_1";
  PlayUpTo(2);
  // The untouched tint has to be read before the move, as it is what the reset must bring back.
  const Value free = Property(link, "tint");
  MakeMove(player, WORD);
  EXPECT_NE(Property(link, "tint"), free);
  Press(RESET);
  EXPECT_EQ(Property(link, "tint"), free);

  PlayUpTo(3);
  Press("spr_superpuzzle1_mg3_arrow_4");
  player.Restart();
  EXPECT_EQ(Property("anm_superpuzzle1_mg3_light", "scale_x"), Value(0.75));
  // With the press made before the restart, these make four on the same arrow.
  for (int step = 0; step < 3; ++step) Press("spr_superpuzzle1_mg3_arrow_4");
  EXPECT_EQ(player.Record(WIN).Get("field").Get("signPos"), Value(Value::List{1, 1}));
}

TEST_F(MagicClock, TheMoonsHumOnlyWhileOneIsLit) {
  PlayUpTo(4);
  // Each pass lights a moon again before trying the next ending. The gate out of the room stands
  // last, since no later pass then needs a move in the puzzle.
  for (const char* ending : {"spr_superpuzzle1_mg_4_sign3", RESET, "grm_superpuzzle1_wintercastle"}) {
    MakeMove(player, WORD);
    EXPECT_TRUE(player.Drive().Audio().IsLooping(HUM));
    Press(ending);
    EXPECT_FALSE(player.Drive().Audio().IsLooping(HUM)) << ending;
  }
}

TEST_F(MagicClock, TheHelpSkipsOnePartAtATime) {
  for (int part = 1; part <= 5; ++part) {
    // Checked before each skip, so the win can come only from the fifth one.
    EXPECT_FALSE(player.Done(WIN));
    player.Wait(16);
    player.Click("spr_superpuzzle1_btn_help");
    player.Wait(0.5);
    player.Look(Format("clock_help{}", part));
    EXPECT_EQ(Property("txt_int_puzzlehelp_panel", "text"), Value(Format("ifo_superpuzzle1_hint_{}", part)));
    Press("obj_int_puzzlehelp_button_skip");
  }
  EXPECT_TRUE(player.Done(WIN));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(MagicClockReplay, StartsAfreshOverTheFieldsOfAnEarlierWin) {
  drive::DriverOptions saved = SavedInReplay("mg_superpuzzle1_scr");
  Value& record = (*saved.profile)["progress"]["scr"]["win_superpuzzle1_scr"];
  // Four finished parts and half-filled fields stand beside a cleared done and start; the level
  // must not take them up as progress.
  record = *Value::FromJson(R"({"done": 0, "start": 0, "state": [true, true, true, true, false],
                                "pairs": {"save": [true, true, false]}, "pentagram": {"save": 5}})");
  Player player(saved, "levelscr");
  player.Settle();
  const Value fresh = player.Record("win_superpuzzle1_scr");
  EXPECT_FALSE(fresh.Get("state").At(0).IsSet());
  EXPECT_FALSE(fresh.Get("pairs").Get("save").At(0).IsSet());
  EXPECT_EQ(fresh.Get("pentagram").Get("save"), Value(0));
}

}  // namespace
}  // namespace play
