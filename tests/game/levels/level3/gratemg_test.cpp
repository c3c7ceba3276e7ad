// The chips before the treasury grate, in the story (whose staff head leads back to the treasury, a stand-in
// here) and in its replay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/level3/chain_board.h"
#include "game/levels/level3/chapter3.h"
#include "game/levels/level3/rooms.h"
#include "game/puzzle/variant.h"
#include "support/moves.h"
#include "support/moves/gratemg.h"
#include "support/story.h"
#include "support/variant_test.h"

namespace play {
namespace {

using game::level3::ChainBoard;
using Cell = ChainBoard::Cell;
using Rows = std::vector<std::vector<int>>;

const game::Catalogue& WithTreasury() {
  static const game::Catalogue catalogue =
      level3::Chapter3Of({{"rm_timsroom3", game::level3::MakeTimsRoom3},
                          {"mg_gratemg", game::InStory(game::level3::MakeGrateMg)},
                          {"rm_treasury", level3::Awaited("rm_treasury")}});
  return catalogue;
}

// 1 2 1
// 2 1 3
// 1 3 3
const Rows CROSSED{{1, 2, 1}, {2, 1, 3}, {1, 3, 3}};

// The chips waiting over each column, the lowest first.
const Rows CHUTES{{3, 2, 1}, {2, 3, 3}, {1, 1, 2}};

Value Saved(const Rows& rows, int moves, std::vector<int> quotas, const Rows& chutes = CHUTES) {
  Value record;
  record["start"] = 1;
  Value waiting;
  for (const auto& column : chutes) {
    Value chips;
    for (const int colour : column) chips.Append(colour);
    waiting.Append(std::move(chips));
  }
  record["match3_waiting"] = std::move(waiting);
  Value field;
  for (const auto& row : rows) {
    Value cells;
    for (const int colour : row) cells.Append(colour);
    field.Append(std::move(cells));
  }
  Value points;
  for (const int quota : quotas) points.Append(quota);
  record["match3_field"] = std::move(field);
  record["match3_numberOfMoves"] = moves;
  record["match3_points"] = std::move(points);
  return record;
}

class GrateMg : public VariantTest {
 protected:
  GrateMg() : VariantTest("mg") {}

  drive::DriverOptions Here(drive::DriverOptions options, int width = engine::NARROW_WIDTH) const {
    if (InStory()) options.catalogue = &WithTreasury();
    options.width = width;
    return options;
  }
  drive::DriverOptions With(const Rows& rows, int moves, std::vector<int> quotas) const {
    return Here(SavedWith(Saved(rows, moves, std::move(quotas))));
  }

  ChainBoard Board(Player& player) const {
    engine::Random unused(1);
    return ChainBoard::Read(player.Record(win), unused);
  }
  std::string Text(Player& player, const std::string& name) const {
    return player.Drive().Object(Name("txt", name)).Get("text").Text().value_or("");
  }
  // The word on the slate beside the board, while it shows.
  std::string Slate(Player& player) const {
    if (player.ShownAlpha(Name("obj", "notice")) == 0) return "";
    return Text(player, "notice");
  }
  // The slate's words as they read, with the pace's figures.
  std::string SlateReads(Player& player) const {
    return player.Drive().Object(Name("txt", "notice")).Get("shown_text").Text().value_or("");
  }
  std::string Picture(Player& player, Cell cell) const {
    return player.Drive()
        .Object(Name("spr", engine::Format("chip_{}_{}", cell.row, cell.column)))
        .Get("res")
        .Text()
        .value_or("");
  }
  std::string Chute(Player& player, int column, int place) const {
    return player.Drive()
        .Object(Name("spr", engine::Format("waiting_{}_{}", column, place)))
        .Get("res")
        .Text()
        .value_or("");
  }
  void ExpectShows(Player& player, const ChainBoard& board) const {
    for (int column = 1; column <= 3; ++column) {
      for (int place = 0; place < 3; ++place) {
        EXPECT_EQ(
            Chute(player, column, place),
            engine::Format("assets/levels/level3/mg_gratemg/layers/chip_{}", board.Waiting(column, place)))
            << "chute " << column << " " << place;
      }
    }
    for (const Cell cell : ChainBoard::Cells()) {
      EXPECT_EQ(Picture(player, cell),
                engine::Format("assets/levels/level3/mg_gratemg/layers/chip_{}", board.At(cell)))
          << cell.row << " " << cell.column;
    }
    for (int colour = 1; colour <= 3; ++colour)
      EXPECT_EQ(Text(player, std::to_string(colour)), std::to_string(board.Quota(colour)));
    EXPECT_EQ(Text(player, "panel_count"), std::to_string(board.MovesLeft()));
  }
  void Draw(Player& player, const std::vector<Cell>& chain) const { DrawChain(player, word, chain); }

  // The story stays at the open grate until the staff head is taken, which leads back to the treasury; the
  // replay goes back to the mystery room.
  void ExpectWon(Player& player, int width) const {
    player.Settle();
    EXPECT_THAT(player.Misses(), testing::IsEmpty());
    EXPECT_FALSE(player.Locked());
    if (BackInMysteryRoom(player)) return;
    EXPECT_TRUE(player.Done(win));
    EXPECT_EQ(player.Room(), room);
    EXPECT_FALSE(player.Exists(Name("obj", "chips")));
    ASSERT_TRUE(player.CanPress(Name("spr", "staffhead")));
    EXPECT_EQ(Shown(player), "bbt_gratemg_open") << "the game ends with a word";
    player.Look(engine::Format("{}-won-{}", word, width));
    player.Click(Name("spr", "staffhead"));
    player.Settle();
    EXPECT_TRUE(player.Done("get_staffhead"));
    EXPECT_THAT(player.Inventory(), testing::Contains("inv_staffhead"));
    EXPECT_EQ(player.Room(), "rm_treasury");
  }
};

PLAY_IN_STORY_AND_REPLAY(GrateMg, "gratemg");

// By pointer alone, the story on the wide screen and the replay on the narrow one, with a restart after some
// moves: the board, the quotas and the moves left come back as they were saved.
TEST_P(GrateMg, IsWonByPointerAndResumedAfterARestart) {
  const int width = InStory() ? engine::WIDE_WIDTH : engine::NARROW_WIDTH;
  Player player(Here(Unplayed(), width), LevelName());
  player.Settle();
  ASSERT_EQ(player.Room(), room);
  player.Look(engine::Format("{}-start-{}", word, width));
  ExpectShows(player, Board(player));

  for (int i = 0; i < 3; ++i) MakeMove(player, word);
  player.Settle();
  const ChainBoard played = Board(player);
  EXPECT_LT(played.MovesLeft(), 9);
  ExpectShows(player, played);
  player.Look(engine::Format("{}-in-play-{}", word, width));

  player.Restart();
  player.Settle();
  EXPECT_EQ(player.Room(), room);
  EXPECT_EQ(Board(player), played);
  ExpectShows(player, played);

  Solve(player, word);
  ExpectWon(player, width);
  if (InStory()) {
    EXPECT_EQ(player.Drive().Profile().Get("achievements").Get("count").Get("win_mg").Int(), 1);
  }
}

// A chain is drawn through touching chips of its colour, diagonals included, also between two chips of
// another colour; it neither goes back nor jumps. Released, it clears and counts once.
TEST_P(GrateMg, AChainClearsItsChipsAndCountsThemOnce) {
  Player player(With(CROSSED, 9, {10, 10, 10}), LevelName());
  player.Settle();
  // From the top left, through the middle to the top right, back to the middle, and across to the bottom
  // left, which the head does not touch.
  Draw(player, {{1, 1}, {2, 2}, {1, 3}, {2, 2}, {3, 1}});
  player.Wait(0.1);
  EXPECT_TRUE(player.Locked());
  EXPECT_EQ(Text(player, "1"), "7");
  player.WaitUntilFree();
  player.Settle();
  const ChainBoard after = Board(player);
  EXPECT_EQ(after.Quota(1), 7);
  EXPECT_EQ(after.Quota(2), 10);
  EXPECT_EQ(after.MovesLeft(), 8);
  EXPECT_EQ(after.At({3, 2}), 3);  // untouched below the chain
  ExpectShows(player, after);
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_chips_disapier"), 1);
}

// What drops in is what the chutes showed, the lowest chip into the lowest cell; a chain of a colour whose
// ten are cleared says that the move was wasted.
TEST_P(GrateMg, TheChutesShowWhatDropsInAndAWastedMoveIsSaidSo) {
  Player player(With(CROSSED, 9, {0, 10, 10}), LevelName());
  player.Settle();
  ExpectShows(player, Board(player));
  player.Look(word + "-chutes");
  // A colour whose ten are cleared shows so.
  EXPECT_EQ(player.Drive().Object(Name("spr", "1")).Get("alpha"), 0.4);
  EXPECT_EQ(player.Drive().Object(Name("spr", "2")).Get("alpha"), 1);
  Draw(player, {{1, 1}, {2, 2}, {3, 1}});
  player.Settle();
  EXPECT_EQ(Slate(player), "str_gratemg_wasted");
  const ChainBoard after = Board(player);
  EXPECT_EQ(after.MovesLeft(), 8);
  EXPECT_EQ(after.At({3, 1}), 2);  // fallen from the middle
  EXPECT_EQ(after.At({2, 1}), 3);  // the lowest of the first chute
  EXPECT_EQ(after.At({1, 1}), 2);
  EXPECT_EQ(after.At({1, 2}), 2);  // the lowest of the second
  EXPECT_EQ(after.Waiting(1, 0), 1);
  EXPECT_EQ(after.Waiting(2, 0), 3);
  ExpectShows(player, after);
  // A chain that counts takes the word about the wasted one down, and the slate keeps the pace again.
  Draw(player, {{2, 3}, {3, 3}, {3, 2}});
  player.Settle();
  EXPECT_EQ(Slate(player), "str_gratemg_pace");
  EXPECT_EQ(SlateReads(player), "Still to clear: 17 chips in 7 moves. Chains of 3 keep pace.");
}

// A chain of two, a press let go on the spot and a chain carried off the board cost nothing; while it is
// drawn, the chain's colour shows what it would leave.
TEST_P(GrateMg, AShortOrCancelledChainCostsNothing) {
  Player player(With(CROSSED, 5, {10, 4, 10}), LevelName());
  player.Settle();
  const Value before = player.Record(win);
  Draw(player, {{1, 1}, {2, 2}});
  player.Click(Name("obj", "chip_obj_3_3"));
  player.Drive().Move(player.Center(Name("obj", "chip_obj_2_3")));
  player.Drive().Press(player.Center(Name("obj", "chip_obj_2_3")));
  for (const Vec2 at :
       {player.Center(Name("obj", "chip_obj_3_3")), player.Center(Name("obj", "chip_obj_3_2"))}) {
    player.Drive().Move(at);
    player.Wait(0.05);
  }
  player.Look(word + "-chain");
  EXPECT_EQ(player.Drive().Object(Name("spr", "chip_1_2")).Get("alpha"), 0.5);  // another colour, dimmed
  EXPECT_EQ(Text(player, "3"), "7") << "the chain's colour does not show what it would leave";
  for (const Vec2 at : {Vec2{515, 700}, Vec2{515, 760}}) {
    player.Drive().Move(at);
    player.Wait(0.05);
  }
  player.Drive().Release({515, 760});
  player.Settle();
  EXPECT_EQ(player.Record(win), before);
  EXPECT_EQ(Text(player, "3"), "10");
  EXPECT_EQ(player.Drive().Object(Name("anm", "chip_anims_3_3")).Get("alpha"), 0);
  // The chain is let go: the next one starts afresh from the same chips.
  Draw(player, {{2, 3}, {3, 3}, {3, 2}});
  player.Settle();
  EXPECT_EQ(Board(player).Quota(3), 7);
}

// The fewest moves are counted in red; the last one spent without the quotas met starts a new game, under the
// red runes, and a last one that meets them wins.
TEST_P(GrateMg, TheLastMoveWinsOrStartsANewGame) {
  {
    Player player(With(CROSSED, 4, {10, 10, 10}), LevelName());
    player.Settle();
    Draw(player, {{1, 1}, {2, 2}, {3, 1}});
    player.Settle();
    EXPECT_EQ(Text(player, "panel_count"), "3");
    EXPECT_EQ(player.Drive().Object(Name("txt", "panel_count")).Get("tint").At(1), 0);
  }
  {
    Player player(With(CROSSED, 1, {10, 10, 10}), LevelName());
    player.Settle();
    Draw(player, {{1, 1}, {2, 2}, {3, 1}});
    player.Settle();
    const ChainBoard fresh = Board(player);
    EXPECT_EQ(fresh.MovesLeft(), 9);
    EXPECT_EQ(fresh.Quota(1), 10);
    ExpectShows(player, fresh);
    EXPECT_EQ(player.Drive().Object(Name("txt", "panel_count")).Get("tint").At(1), 1);
    EXPECT_EQ(player.Drive().Object(Name("anm", "wrong")).Get("alpha"), 1);
    EXPECT_EQ(Slate(player), "str_gratemg_out_of_moves");
    EXPECT_EQ(Shown(player), "") << "the bar at the top hides the chutes";
    player.Look(word + "-lost");
  }
  Player player(With(CROSSED, 1, {0, 0, 3}), LevelName());
  player.Settle();
  Draw(player, {{2, 3}, {3, 3}, {3, 2}});
  ExpectWon(player, engine::NARROW_WIDTH);
}

// A game that no fall of chips can save any more says so on the slate at once, under red runes, as does one
// loaded in that state; until then, and again once a new deal takes the word and the red rim down, it keeps
// the pace.
TEST_P(GrateMg, AGameThatCanNoLongerBeWonSaysSo) {
  const Rows green{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  {
    Player player(Here(SavedWith(Saved(CROSSED, 2, {4, 0, 3}, green))), LevelName());
    player.Settle();
    EXPECT_EQ(SlateReads(player), "Still to clear: 7 chips in 2 moves. Chains of 4 keep pace.");
    EXPECT_EQ(player.Drive().Object(Name("anm", "wrong")).Get("alpha"), 0);
    // Greens first leave two colours owed with one move.
    Draw(player, {{1, 1}, {2, 2}, {3, 1}});
    player.Settle();
    EXPECT_EQ(Slate(player), "str_gratemg_hopeless");
    EXPECT_EQ(player.Drive().Object(Name("anm", "wrong")).Get("alpha"), 1);
    EXPECT_EQ(Shown(player), "");
    player.Look(word + "-hopeless");
  }
  const Rows blue{{2, 2, 2}, {2, 2, 2}, {2, 2, 2}};
  Player player(Here(SavedWith(Saved(CROSSED, 2, {4, 0, 3}, blue))), LevelName());
  player.Settle();
  EXPECT_EQ(Slate(player), "str_gratemg_hopeless");
  player.Reset();
  player.Settle();
  EXPECT_EQ(SlateReads(player), "Still to clear: 30 chips in 9 moves. Chains of 4 keep pace.");
  EXPECT_EQ(player.Drive().Object(Name("anm", "wrong")).Get("alpha"), 0)
      << "the new deal's rim is gold again";
  EXPECT_EQ(player.Drive().Object(Name("anm", "brimsel")).Get("alpha"), 1);
  EXPECT_EQ(Board(player).MovesLeft(), 9);
}

// From the release of the winning chain to the end of the win, nothing else can act: not the frame's buttons
// (gone at once), nor another chain.
TEST_P(GrateMg, TheWinningChainLocksEverythingUntilTheWinIsOver) {
  constexpr double SKIP_RECHARGE = 31;
  Player player(With(CROSSED, 3, {3, 0, 0}), LevelName());
  player.Settle();
  player.Wait(SKIP_RECHARGE);
  ASSERT_EQ(player.CanPress(Player::SKIP_BUTTON), InStory());
  Draw(player, {{1, 1}, {2, 2}, {3, 1}});
  EXPECT_TRUE(player.Locked());
  EXPECT_FALSE(player.CanPress(Player::SKIP_BUTTON));
  Draw(player, {{2, 3}, {3, 3}, {3, 2}});  // in the pause before the chips go
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_clk_chip3"), 1);
  for (double waited = 0; waited < 2.5 && !player.Done(win); waited += 0.1) {
    EXPECT_TRUE(player.Locked()) << waited;
    EXPECT_FALSE(player.CanPress(Player::RESET_BUTTON)) << waited;
    EXPECT_FALSE(player.CanPress(Player::SKIP_BUTTON)) << waited;
    player.Wait(0.1);
  }
  EXPECT_FALSE(player.Exists(Name("obj", "clk")));
  ExpectWon(player, engine::NARROW_WIDTH);
  EXPECT_EQ(player.Drive().Audio().TimesPlayed("aud_chips_disapier"), 1);
  const Value counts = player.Drive().Profile().Get("achievements").Get("count");
  EXPECT_EQ(counts.Get(InStory() ? "win_mg" : "secret").Int(), 1);
}

// A game saved as won in the puzzle's room: the story shows the open grate with the staff head, or nothing
// once it is taken; the replay leads back to the mystery room.
TEST_P(GrateMg, AWonGameSavedInItsRoomShowsTheOpenGrate) {
  ExpectWonGamesSaved([&](drive::DriverOptions options) { return Here(std::move(options)); }, "get_staffhead",
                      [&](Player& player, bool taken) {
                        EXPECT_FALSE(player.Exists(Name("obj", "chips")));
                        EXPECT_EQ(player.CanPress(Name("spr", "staffhead")), !taken);
                      });
}

// The reset starts a new game at once; the skip, the story's alone, opens the grate.
TEST_P(GrateMg, TheResetDealsANewGameAndTheSkipOpensTheGrate) {
  constexpr double SKIP_RECHARGE = 31;
  Player player(With(CROSSED, 5, {4, 0, 10}), LevelName());
  player.Settle();
  EXPECT_EQ(player.Drive().Object(Name("spr", "2")).Get("alpha"), 0.4);  // a quota met before the restart
  player.Reset();
  player.Settle();
  const ChainBoard fresh = Board(player);
  EXPECT_EQ(fresh.MovesLeft(), 9);
  EXPECT_EQ(fresh.Quota(2), 10);
  ExpectShows(player, fresh);
  EXPECT_EQ(player.Drive().Object(Name("spr", "2")).Get("alpha"), 1);

  player.Wait(SKIP_RECHARGE);
  ASSERT_EQ(player.CanPress(Player::SKIP_BUTTON), InStory());
  if (!InStory()) return;
  player.Skip();
  player.Wait(0.3);
  EXPECT_FALSE(player.Done(win));
  EXPECT_FALSE(player.CanPress(Player::RESET_BUTTON));
  ExpectWon(player, engine::NARROW_WIDTH);
}

}  // namespace
}  // namespace play
