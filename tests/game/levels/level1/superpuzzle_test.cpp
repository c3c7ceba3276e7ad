/*
 * Plays a five-part clock puzzle by pointer and compares what the saved record holds with what the
 * objects on screen show. The fixture owns one fresh player per test, plays the earlier parts to
 * reach the one in question, then makes a move or a deliberate mistake there. The parts open in
 * order, and the record's state list holds one flag for each. Two tests at the end build their own
 * player from a prepared save, for the way out of the solved clock in the story and for a replay
 * over old data.
 */
#include <gmock/gmock.h>

#include <random>

#include "engine/format.h"
#include "game/levels/level1/superpuzzle/twist_board.h"
#include "support/moves.h"
#include "support/saved_game.h"
#include "support/story.h"
#include "support/variant_test.h"

namespace play {
namespace {

using engine::Format;
using game::level1::TwistBoard;
using testing::Contains;
using testing::IsEmpty;
using testing::Not;

constexpr char HUM[] = "aud_active_signs_env";

class MagicClock : public VariantTest {
 protected:
  MagicClock() : VariantTest("mg") {}

  // Makes right moves until the part before the wanted one is marked solved, so part 3 waits for
  // state[1]. It needs a part of 2 or more, since part 1 would ask for index -1. If that flag is
  // already set, it makes no move.
  void PlayUpTo(int part) {
    while (!player.Record(win).Get("state").At(part - 2).IsSet()) MakeMove(player, word);
  }
  // Waits out whatever the click sets going, so that a check right after it reads the settled
  // result.
  void Press(const std::string& object) {
    player.Click(object);
    player.WaitUntilFree();
  }
  Value Property(const std::string& object, const char* name) {
    return player.Drive().Object(object).Get(name);
  }

  Player player{Unplayed(), LevelName()};
};

TEST_P(MagicClock, EveryPartOutlastsARestart) {
  for (int part = 1; part <= 5; ++part) {
    if (part > 1) PlayUpTo(part);
    MakeMove(player, word);
    // Taken after one move, so the part is under way and the restart has unfinished progress to
    // bring back.
    const Value before = player.Record(win);
    player.Restart();
    player.Settle();
    player.Look(Format("clock_part{}", part));
    for (const char* field : {"state", "pairs", "relations", "field", "pentagram", "twist"})
      EXPECT_EQ(player.Record(win).Get(field), before.Get(field)) << field << " in part " << part;
  }
}

TEST_P(MagicClock, IsSolvedFromWhereverFumblingLeavesEachDial) {
  // One centre for each part, in order of play. With offsets of up to 120 either way, the fifth
  // dial is pressed at x from 392 to 632 and y from 216 to 456.
  const Vec2 dials[] = {{232, 202}, {792, 202}, {232, 470}, {792, 470}, {512, 336}};
  // A fixed seed, so that a failing run can be repeated.
  std::mt19937 random(1);
  for (int part = 1; part <= 5; ++part) {
    if (part > 1) PlayUpTo(part);
    std::uniform_real_distribution<double> off_centre(-120, 120);
    const auto somewhere = [&] { return dials[part - 1] + Vec2{off_centre(random), off_centre(random)}; };
    for (int i = 0; i < 200; ++i) {
      // Press and release draw separate points, so most of these are drags from one random spot to
      // another. The short wait after each does not ask whether the board is free again.
      player.Drive().Press(somewhere());
      player.Drive().Release(somewhere());
      player.Wait(0.2);
    }
    player.WaitUntilFree();
  }
  // The moves must be worked out from the board as it now stands, not from a fixed list that
  // assumes the starting layout.
  Solve(player, word);
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST_P(MagicClock, ResetFreesTheLinksAndARestartKeepsTheSparksGlow) {
  const std::string link = Name("spr", "mg2_symb_3_link_1");
  PlayUpTo(2);
  // The unlinked colour is read before the move, so the test needs no colour value of its own.
  const Value free = Property(link, "tint");
  MakeMove(player, word);
  EXPECT_NE(Property(link, "tint"), free);
  Press(Player::RESET_BUTTON);
  EXPECT_EQ(Property(link, "tint"), free);

  PlayUpTo(3);
  Press(Name("spr", "mg3_arrow_4"));
  player.Restart();
  EXPECT_EQ(Property(Name("anm", "mg3_light"), "scale_x"), Value(0.75));
  // With the press before the restart this makes four.
  for (int step = 0; step < 3; ++step) Press(Name("spr", "mg3_arrow_4"));
  EXPECT_EQ(player.Record(win).Get("field").Get("signPos"), Value(Value::List{1, 1}));
}

// In the last dial, exactly the gems that lie in the quarter of their own colour glow, from the start, after
// each swap and after a restart.
TEST_P(MagicClock, TheLastDialsGemsGlowInTheirOwnQuarters) {
  PlayUpTo(5);
  const auto expect_glows = [&](const char* moment) {
    const TwistBoard board = TwistBoard::Read(player.Record(win).Get("twist"));
    int home = 0;
    for (int place = 1; place <= TwistBoard::PLACES; ++place) {
      const int chip = board.ChipOn(place);
      const bool in_quarter = TwistBoard::ColourOf(chip) == TwistBoard::ColourWanted(place);
      // Adds 1 for a gem at home and 0 for another, so the total can be compared with the number
      // of places.
      home += in_quarter;
      EXPECT_EQ(Property(Name("spr", Format("mg_5_twist_chip_{}_home", chip)), "alpha").Number(),
                in_quarter ? 1 : 0)
          << "chip " << chip << " on " << place << " " << moment;
    }
    return home;
  };
  const int first = expect_glows("at the start");
  // At least one gem must start away from home, or the dark case would go unchecked at the start.
  EXPECT_LT(first, TwistBoard::PLACES);
  for (int swap = 0; swap < 3; ++swap) {
    MakeMove(player, word);
    player.WaitUntilFree();
    expect_glows("after a swap");
  }
  player.Restart();
  player.Settle();
  expect_glows("after a restart");
}

TEST_P(MagicClock, TheMoonsHumOnlyWhileOneIsLit) {
  PlayUpTo(4);
  Names endings{Name("spr", "mg_4_sign3"), Player::RESET_BUTTON};
  // Leaving for the castle is tried in the story run alone, and last, so no later round has to
  // move after going out.
  if (InStory()) endings.push_back("grm_superpuzzle1_wintercastle");
  for (const std::string& ending : endings) {
    // The ending before has put the moons out, so each round lights one again before it checks the
    // hum.
    MakeMove(player, word);
    EXPECT_TRUE(player.Drive().Audio().IsLooping(HUM));
    Press(ending);
    EXPECT_FALSE(player.Drive().Audio().IsLooping(HUM)) << ending;
  }
}

// A crystal carried over a cell shows the links it would make there before it is let go, and none once it is
// carried off the board; let go there, it makes them.
TEST_P(MagicClock, ACarriedCrystalShowsWhatItWouldJoin) {
  const std::string carried = Name("spr", "mg2_symb_1"), beside = Name("spr", "mg2_symb_2");
  const auto joined = [&](const std::string& chip) {
    return Property(chip + "_link_1", "tint").At(0).Number().value_or(1) < 0.5;  // blue, not red
  };
  PlayUpTo(2);
  // If either were joined from the start, the checks below would prove nothing.
  ASSERT_FALSE(joined(carried));
  ASSERT_FALSE(joined(beside));
  const Vec2 from = player.Center(carried);
  const Vec2 cell = player.Center(Name("spr", "mg_2_cell3_3"));  // below and to the left of the second
  player.Drive().Press(from);
  // Quarter steps are exact in binary, so the fourth has t equal to 1 and ends right on the cell.
  for (double t = 0.25; t <= 1; t += 0.25) {
    player.Drive().Move(from + (cell - from) * t);
    player.Wait(0.05);
  }
  EXPECT_TRUE(joined(carried));
  EXPECT_TRUE(joined(beside));
  // The crystal is still held, so the links shown must not yet count as solving the second part.
  EXPECT_FALSE(player.Record(win).Get("state").At(1).IsSet());
  player.Drive().Move({512, 700});
  player.Wait(0.05);
  EXPECT_FALSE(joined(carried)) << "carried off the board, it would join nothing";
  EXPECT_FALSE(joined(beside));
  player.Drive().Move(cell);
  player.Wait(0.05);
  player.Drive().Release(cell);
  player.WaitUntilFree();
  EXPECT_TRUE(joined(carried));
  EXPECT_TRUE(joined(beside));
  // Each crystal's number says how many it wants, and turns blue once it has them all: the one-link crystal
  // has its neighbour, the two-link one still wants another.
  const auto content = [&](int chip) {
    return Property(Name("txt", Format("mg2_symb_{}_wants", chip)), "tint").At(0).Number().value_or(1) < 0.5;
  };
  EXPECT_EQ(Property(Name("txt", "mg2_symb_1_wants"), "text"), Value("1"));
  EXPECT_TRUE(content(1));
  EXPECT_FALSE(content(4));
}

// A wrong moon puts out the ones lit before it and says so; the next right one takes the word back.
TEST_P(MagicClock, AWrongMoonSaysSoAsTheMoonsGoOut) {
  constexpr char PUT_OUT[] = "bbt_superpuzzle1_moons_out";
  PlayUpTo(4);
  MakeMove(player, word);
  Press(Name("spr", "mg_4_sign3"));
  EXPECT_EQ(Shown(player), PUT_OUT);
  for (int sign = 1; sign <= 6; ++sign)
    EXPECT_EQ(Property(Name("anm", Format("mg_4_sign{}_light", sign)), "alpha").Number(), 0) << sign;
  // All the lights are out, so the right move is the first moon again, sign 4.
  MakeMove(player, word);
  player.Wait(1);
  EXPECT_EQ(Property(Name("anm", "mg_4_sign4_light"), "alpha").Number(), 1) << "the first moon lights again";
  EXPECT_NE(Shown(player), PUT_OUT);
}

TEST_P(MagicClock, TheHelpSkipsOnePartAtATime) {
  for (int part = 1; part <= 5; ++part) {
    EXPECT_FALSE(player.Done(win));
    // A skip asked for at once is refused, as the next test shows; after 16 seconds it is granted.
    player.Wait(16);
    player.Click(Name("spr", "btn_help"));
    player.Wait(0.5);
    player.Look(Format("clock_help{}", part));
    EXPECT_EQ(Property("txt_int_puzzlehelp_panel", "text"), Value(Format("ifo_superpuzzle1_hint_{}", part)));
    Press("obj_int_puzzlehelp_button_skip");
  }
  player.Settle();
  EXPECT_TRUE(BackInMysteryRoom(player) || player.Done(win));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

// A refused skip says so once; the one that follows skips and says nothing more.
TEST_P(MagicClock, ASkipAfterARefusedOneLeavesNoMessageBehind) {
  constexpr char SKIP[] = "obj_int_puzzlehelp_button_skip";
  constexpr char MESSAGE[] = "grd_int_dialog";
  player.Click(Name("spr", "btn_help"));
  player.Wait(0.5);
  player.Click(SKIP);
  player.Wait(0.5);
  ASSERT_TRUE(player.Sees(MESSAGE));
  player.ClickAt(player.Center(MESSAGE));
  player.Wait(16);
  // The help is clicked again just when its Skip is no longer in sight after the message is
  // dismissed.
  if (!player.Sees(SKIP)) player.Click(Name("spr", "btn_help"));
  player.Wait(0.5);
  player.Click(SKIP);
  player.Wait(1.5);
  player.Look("clock_skipped_after_refusal");
  EXPECT_FALSE(player.Sees(MESSAGE));
  player.WaitUntilFree();
  // Proves that the second skip took effect, so the missing message is not merely a press that did
  // nothing.
  EXPECT_TRUE(player.Record(win).Get("state").At(0).IsSet());
}

PLAY_IN_STORY_AND_REPLAY(MagicClock, "superpuzzle1");

TEST(MagicClockStory, ItsHeartLeadsIntoThePast) {
  Player player(SavedAfter(CHAPTER_1, {"use_timeamulet", "see_dying"}, "mg_superpuzzle1"), "level1");
  // From the moment its last dial is solved, the clock is no puzzle any more: while its face opens, the
  // Hint is back for the heart that it still wants, in place of the Skip.
  int opening = 0;
  int hintless = 0;
  // Set before solving, because the face opens while Solve is still running.
  player.on_tick = [&] {
    if (!player.Sees("anm_superpuzzle1_mg5_win")) return;
    ++opening;
    hintless += player.Sees("obj_int_button_hint_impl") ? 0 : 1;
    EXPECT_FALSE(player.Sees("obj_int_button_skip_impl")) << "the Skip stays, tick " << opening;
  };
  Solve(player, "superpuzzle1");
  player.Settle();
  // The callback holds references to the two counters, which are destroyed before the player, so
  // it is removed once the counting is over.
  player.on_tick = {};
  // Without a single tick of the opening face, the checks inside the callback would have passed
  // unseen.
  EXPECT_GT(opening, 0);
  EXPECT_LE(hintless, 3) << "ticks of the opening face with no Hint";
  EXPECT_EQ(player.Room(), "mg_superpuzzle1");
  player.Click("obj_superpuzzle_use_magicwatchpart");
  player.Wait(1);
  player.Look("clock_open");

  DoStep(player, "use_magicwatchpart");
  EXPECT_EQ(player.Room(), "rm_summercastle");
  EXPECT_THAT(player.Inventory(), Not(Contains("inv_magicwatchpart")));
  EXPECT_THAT(player.Drive().Profile().ToJson(), testing::HasSubstr("stop_tim"));
  EXPECT_EQ(player.Drive().Object("obj_int_button_info_impl").Get("pos_x"), Value(0));
  EXPECT_THAT(player.Misses(), IsEmpty());
}

TEST(MagicClockReplay, StartsAfreshOverTheFieldsOfAnEarlierWin) {
  drive::DriverOptions saved = SavedInReplay("mg_superpuzzle1_scr");
  // A reference into the saved profile, so the old fields must be written before the player is
  // built from it.
  Value& record = (*saved.profile)["progress"]["scr"]["win_superpuzzle1_scr"];
  // Four parts marked solved with done and start at 0: were these fields kept, the replay would
  // open at the fifth part and pentagram would still hold 5.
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
