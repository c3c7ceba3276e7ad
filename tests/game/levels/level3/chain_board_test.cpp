#include "game/levels/level3/chain_board.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace game::level3 {
namespace {

using Cell = ChainBoard::Cell;
using Rows = std::vector<std::vector<int>>;

// The chips still to come down over each column, the lowest first.
using Chutes = std::vector<std::vector<int>>;

engine::Value Lists(const std::vector<std::vector<int>>& lists) {
  engine::Value value;
  for (const auto& list : lists) {
    engine::Value items;
    for (const int colour : list) items.Append(colour);
    value.Append(std::move(items));
  }
  return value;
}

engine::Value Record(const Rows& rows, int moves = 9, std::vector<int> quotas = {10, 10, 10},
                     const Chutes& chutes = {}, const std::vector<Rows>& boards = {}) {
  engine::Value record;
  if (!chutes.empty()) record["match3_waiting"] = Lists(chutes);
  for (const Rows& board : boards) record["match3_boards"].Append(Lists(board));
  engine::Value field = Lists(rows);
  engine::Value points;
  for (const int quota : quotas) points.Append(quota);
  record["match3_field"] = std::move(field);
  record["match3_numberOfMoves"] = moves;
  record["match3_points"] = std::move(points);
  return record;
}

ChainBoard Board(const Rows& rows, int moves = 9, std::vector<int> quotas = {10, 10, 10},
                 const Chutes& chutes = {}) {
  engine::Random random(1);
  return ChainBoard::Read(Record(rows, moves, std::move(quotas), chutes), random);
}

Chutes ChutesOf(const ChainBoard& board) {
  Chutes chutes(3, std::vector<int>(3));
  for (int column = 1; column <= 3; ++column) {
    for (int place = 0; place < 3; ++place) chutes[column - 1][place] = board.Waiting(column, place);
  }
  return chutes;
}

Rows RowsOf(const ChainBoard& board) {
  Rows rows(3, std::vector<int>(3));
  for (const Cell cell : ChainBoard::Cells()) rows[cell.row - 1][cell.column - 1] = board.At(cell);
  return rows;
}

// 1 2 1
// 2 1 3
// 1 3 3
const Rows CROSSED{{1, 2, 1}, {2, 1, 3}, {1, 3, 3}};

TEST(ChainBoard, ADealtBoardHasNoStraightLineOfOneColourAndAChainToTake) {
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    engine::Random random(seed);
    const ChainBoard board = ChainBoard::Deal(random);
    ASSERT_TRUE(board.Playable()) << seed;
    for (int i = 1; i <= 3; ++i) {
      EXPECT_FALSE(board.At({i, 1}) == board.At({i, 2}) && board.At({i, 2}) == board.At({i, 3})) << seed;
      EXPECT_FALSE(board.At({1, i}) == board.At({2, i}) && board.At({2, i}) == board.At({3, i})) << seed;
    }
    EXPECT_EQ(board.MovesLeft(), 9);
    EXPECT_EQ(board.Quota(2), 10);
  }
}

TEST(ChainBoard, AChainRunsThroughTouchingChipsOfOneColourOnceEach) {
  const ChainBoard board = Board(CROSSED);
  const std::pair<std::vector<Cell>, bool> cases[] = {
      {{{1, 1}, {2, 2}, {3, 1}}, true},           // through a corner and back out by another
      {{{1, 3}, {2, 2}, {1, 1}}, true},           // diagonals between chips of other colours
      {{{2, 3}, {3, 3}, {3, 2}}, true},           // bent
      {{{1, 1}, {2, 2}, {1, 3}, {3, 1}}, false},  // the last does not touch the head
      {{{1, 1}, {2, 2}, {1, 1}}, false},          // back onto the chain
      {{{1, 1}, {2, 2}}, false},                  // too short
      {{{1, 1}, {1, 2}, {2, 2}}, false},          // another colour
  };
  for (const auto& [chain, takes] : cases) EXPECT_EQ(board.Takes(chain), takes) << chain.size();
  EXPECT_THAT(board.Group({1, 1}),
              testing::UnorderedElementsAre(Cell{1, 1}, Cell{2, 2}, Cell{1, 3}, Cell{3, 1}));
}

// Column 1 loses its two lower chips: its top chip falls two rows, and the two lowest of its chute fall in
// above it, the lowest of them into the lower cell; the chute's last chip comes down, and two new ones
// wait over it.
TEST(ChainBoard, ATakenChainCountsFallsRefillsFromTheChutesAndSpendsAMove) {
  const Rows rows{{2, 3, 3}, {1, 2, 1}, {1, 1, 3}};
  ChainBoard board = Board(rows, 9, {10, 10, 10}, {{3, 2, 1}, {2, 1, 1}, {3, 3, 2}});
  const auto move = board.Take({{2, 1}, {3, 1}, {3, 2}, {2, 3}});
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(board.Quota(1), 6);
  EXPECT_EQ(board.MovesLeft(), 8);
  EXPECT_EQ(board.At({3, 1}), 2);  // the top chip of column 1, fallen
  EXPECT_EQ(board.At({2, 2}), 3);  // and of column 2, with the middle one fallen under it
  EXPECT_EQ(board.At({3, 2}), 2);
  ASSERT_EQ(move->falls.size(), 4);
  EXPECT_EQ(move->falls[0].from.row, 2);  // from the bottom up
  ASSERT_EQ(move->arrivals.size(), 4);
  for (const auto& arrival : move->arrivals) {
    EXPECT_EQ(arrival.drop, arrival.to.column == 1 ? 2 : 1) << arrival.to.column;
    EXPECT_EQ(arrival.to.row, arrival.to.column == 1 ? arrival.to.row : 1);
  }
  EXPECT_EQ(RowsOf(board), (Rows{{2, 2, 3}, {3, 3, 3}, {2, 2, 3}}));
  const Chutes chutes = ChutesOf(board);
  EXPECT_EQ(chutes[0][0], 1);
  EXPECT_EQ(chutes[1], (std::vector<int>{1, 1, chutes[1][2]}));
  EXPECT_EQ(chutes[2], (std::vector<int>{3, 2, chutes[2][2]}));
}

// A game saved before the chutes were kept finds chips in them; a dealt game too.
TEST(ChainBoard, TheChutesAlwaysHoldChips) {
  engine::Random random(2);
  for (const ChainBoard& board : {Board(CROSSED), ChainBoard::Deal(random)}) {
    for (const auto& column : ChutesOf(board)) {
      for (const int colour : column) EXPECT_THAT(colour, testing::AllOf(testing::Ge(1), testing::Le(3)));
    }
  }
}

TEST(ChainBoard, AQuotaStopsAtNoughtAndAChainOfAMetColourStillCostsAMove) {
  ChainBoard board = Board(CROSSED, 9, {2, 0, 5});
  ASSERT_TRUE(board.Take({{1, 1}, {2, 2}, {3, 1}}));
  EXPECT_EQ(board.Quota(1), 0);
  EXPECT_EQ(board.MovesLeft(), 8);

  ChainBoard met = Board(CROSSED, 9, {5, 0, 5});
  const Rows before = RowsOf(met);
  EXPECT_FALSE(met.Take({{1, 1}, {2, 2}}));  // too short: nothing changes
  EXPECT_EQ(RowsOf(met), before);
  EXPECT_EQ(met.MovesLeft(), 9);
}

TEST(ChainBoard, TheLastQuotaWinsAndTheBoardIsKeptWithTheRecordsOtherFields) {
  ChainBoard board = Board(CROSSED, 1, {0, 0, 3});
  EXPECT_TRUE(board.Wins({{2, 3}, {3, 3}, {3, 2}}));
  EXPECT_FALSE(board.Wins({{1, 1}, {2, 2}, {3, 1}}));

  // Four moves left: at most twelve chips to come down each chute, and four boards to deal in turn.
  const std::vector<int> chute{1, 2, 3, 3, 3, 1, 2, 2, 2, 1, 1, 3};
  const Rows other{{1, 1, 2}, {2, 3, 1}, {3, 2, 3}};
  engine::Value record =
      Record(CROSSED, 4, {3, 0, 7}, {chute, chute, chute}, {other, CROSSED, other, CROSSED});
  record["start"] = 1;
  engine::Random random(5);
  const ChainBoard read = ChainBoard::Read(record, random);
  engine::Value written;
  written["start"] = 1;
  read.Write(written);
  EXPECT_EQ(written, record);
}

// A game is given up as soon as no play can win it with the chips as they come: the last move too short for
// what its colour owes, two colours owed with one move, or a next board, known from the chutes, that cannot
// hold the chain still wanted.
TEST(ChainBoard, AGameIsHopelessAsSoonAsNoPlayCanMeetTheQuotas) {
  const Chutes green{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  const Chutes blue{{2, 2, 2}, {2, 2, 2}, {2, 2, 2}};
  struct Case {
    int moves;
    std::vector<int> quotas;
    Chutes chutes;
    bool hope;
  } const cases[] = {
      {1, {0, 0, 3}, green, true},
      {1, {0, 0, 4}, green, false},  // three reds on the board
      {1, {1, 0, 3}, green, false},
      // The reds first, and the greens that fall in join the two left in a chain of seven; blue ones do not.
      {2, {4, 0, 3}, green, true},
      {2, {4, 0, 3}, blue, false},
      // The lowest chip of a chute lands lowest: a green there joins them, one above it stays alone.
      {2, {4, 0, 3}, {{2, 2, 2}, {2, 2, 2}, {1, 2, 2}}, true},
      {2, {4, 0, 3}, {{2, 2, 2}, {2, 2, 2}, {2, 1, 2}}, false},
      // With a third move, the reds and then the blues spent for nothing bring the greens together.
      {3, {4, 0, 3}, blue, true},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(Board(CROSSED, test.moves, test.quotas, test.chutes).CanStillMeet(), test.hope)
        << test.moves << " moves for " << testing::PrintToString(test.quotas) << " over "
        << testing::PrintToString(test.chutes);
  }
}

// Every chain that can be drawn on the board, as cells in the order drawn.
std::vector<std::vector<Cell>> Chains(const ChainBoard& board) {
  std::vector<std::vector<Cell>> chains;
  std::vector<Cell> chain;
  const auto grow = [&](auto& self) -> void {
    if (board.Takes(chain)) chains.push_back(chain);
    for (const Cell next : ChainBoard::Cells()) {
      if (board.At(next) != board.At(chain.front()) || !ChainBoard::Touch(chain.back(), next) ||
          std::ranges::find(chain, next) != chain.end())
        continue;
      chain.push_back(next);
      self(self);
      chain.pop_back();
    }
  };
  for (const Cell start : ChainBoard::Cells()) {
    chain = {start};
    grow(grow);
  }
  return chains;
}

// Each deal is one that can be won: a player who only ever takes a chain that keeps the game winnable opens
// the grate within the nine moves, so what the look-ahead foresees is what the moves then bring, boards
// dealt anew included.
TEST(ChainBoard, EveryDealIsWonByAPlayThatKeepsItsHope) {
  int redealt = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    engine::Random random(seed);
    ChainBoard board = ChainBoard::Deal(random);
    ASSERT_TRUE(board.CanStillMeet()) << seed;
    while (!board.Met()) {
      bool kept = false;
      for (const auto& chain : Chains(board)) {
        ChainBoard next = board;
        ASSERT_TRUE(next.Take(chain));
        if (next.Met() || next.CanStillMeet()) {
          board = next;
          kept = true;
          break;
        }
      }
      ASSERT_TRUE(kept) << seed << " with " << board.MovesLeft() << " moves left";
    }
    redealt += board.Redealt();
  }
  RecordProperty("redealt", redealt);
}

// And each deal is won by the plainest sound play, that the slate urges: at each move the chain that does
// most for what is still owed, the longest of those, and of chains alike the one reaching least far down.
TEST(ChainBoard, EveryDealIsWonByLongChainsOfWhatIsOwed) {
  const auto mask = [](const std::vector<Cell>& chain) {
    int bits = 0;
    for (const Cell cell : chain) bits |= 1 << ((cell.row - 1) * 3 + cell.column - 1);
    return bits;
  };
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    engine::Random random(seed);
    ChainBoard board = ChainBoard::Deal(random);
    while (!board.Met() && board.MovesLeft() > 0) {
      std::vector<Cell> best;
      int worth = -1;
      for (const auto& chain : Chains(board)) {
        const int size = static_cast<int>(chain.size());
        const int value = 10 * std::min(size, board.Quota(board.At(chain.front()))) + size;
        if (value > worth || (value == worth && mask(chain) < mask(best))) best = chain, worth = value;
      }
      ASSERT_TRUE(board.Take(best)) << seed;
    }
    EXPECT_TRUE(board.Met()) << seed;
  }
}

// A record that is damaged, or left with no move to play, gives a new game.
TEST(ChainBoard, AnImpossibleRecordDealsANewGame) {
  engine::Value wrong_size = Record({{1, 2, 1}, {2, 1, 3}});
  engine::Value no_quotas = Record(CROSSED);
  no_quotas["match3_points"] = engine::Value();
  const engine::Value cases[] = {
      wrong_size,
      Record({{1, 2, 1}, {2, 4, 3}, {1, 3, 3}}),  // no such colour
      Record(CROSSED, 0),                         // no move left
      Record(CROSSED, 10),
      Record(CROSSED, 9, {10, -1, 10}),
      Record(CROSSED, 9, {0, 0, 0}),              // won already
      Record({{1, 2, 3}, {2, 3, 1}, {1, 2, 3}}),  // nothing to take
      no_quotas,
      engine::Value(),
  };
  for (const engine::Value& record : cases) {
    engine::Random random(11);
    const ChainBoard board = ChainBoard::Read(record, random);
    EXPECT_EQ(board.MovesLeft(), 9) << record.ToJson();
    EXPECT_EQ(board.Quota(1) + board.Quota(2) + board.Quota(3), 30) << record.ToJson();
    EXPECT_TRUE(board.Playable());
  }
}

}  // namespace
}  // namespace game::level3
