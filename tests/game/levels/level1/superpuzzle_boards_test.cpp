/*
 * Checks the rules of five puzzle boards directly, without a player or a scene. The first test
 * sends each board through Write and Read, and expects a damaged save to give the same state as a
 * newly made board. The others play fixed moves on a new board and compare the outcomes, or ask
 * whether it is solved.
 */
#include <gtest/gtest.h>

#include "game/levels/level1/superpuzzle/field_board.h"
#include "game/levels/level1/superpuzzle/pairs_board.h"
#include "game/levels/level1/superpuzzle/pentagram_board.h"
#include "game/levels/level1/superpuzzle/relations_board.h"
#include "game/levels/level1/superpuzzle/twist_board.h"

namespace game::level1 {
namespace {

using engine::Value;

Value Json(const char* text) { return Value::FromJson(text).value(); }

// Each case is a saved board with one field replaced.
template <typename Board>
void ExpectStartState(const Board& played,
                      std::initializer_list<std::pair<const char*, const char*>> damage) {
  // The played board has to differ from a new one, or the checks below could not tell a state that
  // was restored from one that was thrown away.
  ASSERT_NE(played.Write(), Board().Write());
  EXPECT_EQ(Board::Read(played.Write()).Write(), played.Write());
  EXPECT_EQ(Board::Read("nonsense").Write(), Board().Write());
  for (const auto& [field, json] : damage) {
    // Written anew for each case, so one damaged field never carries over into the next.
    Value saved = played.Write();
    saved[field] = Json(json);
    // One bad field discards the whole save: the fields left intact are not kept either.
    EXPECT_EQ(Board::Read(saved).Write(), Board().Write()) << field << " = " << json;
  }
}

TEST(ClockBoards, ASavedStateComesBackAndAnImpossibleOneIsTheStart) {
  PairsBoard pairs;
  pairs.Press({2, 1});
  pairs.Press({2, 2});
  ExpectStartState(pairs, {{"save", "[true, true, true]"}});

  RelationsBoard relations;
  relations.Move(3, Hex{6, 4});
  ExpectStartState(relations, {{"save", "[[2,2],[2,2],[6,4],[5,5],[8,2],[8,4]]"},  // two on one cell
                               {"save", "[[1,1],[2,4],[6,4],[5,5],[8,2],[8,4]]"},  // off the board
                               {"save", "[[2,2],[2,4],[5,1],[5,5],[8,2],[8,4]]"},  // links to nobody
                               {"orient", "[[[3,3]]]"}});

  FieldBoard field;
  for (const int arrow : {4, 4, 1, 1}) field.Walk(arrow);
  ExpectStartState(field,
                   {{"moveCount", "0"}, {"signPos", "[2,2]"}, {"signPos", "[5,5]"}, {"signPos", "[]"}});

  PentagramBoard order;
  order.Press(4);
  ExpectStartState(order, {{"save", "6"}, {"save", "-1"}});

  TwistBoard ring;
  ring.Swap(8);
  // The first list has 1 twice and no 2, and the second is too short. The third holds each number
  // from 1 to 8 once and is still refused, so a check for repeats alone is not enough.
  ExpectStartState(ring, {{"save", "[1,1,3,4,5,6,7,8]"}, {"save", "[1,2]"}, {"save", "[2,1,5,6,3,4,7,8]"}});
}

TEST(ClockBoards, ASignIsNotItsOwnPartner) {
  using enum PairsBoard::Outcome;
  PairsBoard board;
  EXPECT_EQ(board.Press({4, 1}), PICKED);
  EXPECT_EQ(board.Press({4, 1}), PUT_BACK);
  EXPECT_EQ(board.Press({4, 1}), PICKED);
  // A mismatch also lets go of the first sign: the next press counts as a new pick, not as the
  // second half of a pair.
  EXPECT_EQ(board.Press({1, 2}), MISMATCH);
  EXPECT_EQ(board.Press({1, 1}), PICKED);
}

// A chip put back links up again, and so do two that stand side by side with a link free each, though
// neither of them moved: the last put-back below frees a link beside chip 5, which takes it up at once.
TEST(ClockBoards, ChipsLinkWithUpperNeighboursFirstAndWhereverTwoHaveALinkFree) {
  EXPECT_EQ(RelationsBoard::Cells().size(), 19u);
  RelationsBoard board;
  const std::pair<int, Hex> drops[] = {{1, {1, 3}}, {2, {2, 4}}, {3, {3, 1}}, {4, {3, 3}},
                                       {5, {4, 2}}, {6, {2, 2}}, {1, {1, 3}}, {4, {3, 3}}};
  for (const auto& [chip, cell] : drops) {
    // Asked before each of the eight drops, so the board may become solved only by the last one,
    // which puts chip 4 back on the cell it already had.
    EXPECT_FALSE(board.Solved());
    board.Move(chip, cell);
  }
  EXPECT_EQ(board.GetChip(5).cell, (Hex{4, 2}));
  EXPECT_TRUE(board.Solved()) << "chip 5 was left with a free link beside another";
}

TEST(ClockBoards, TheLastStepStillReachesAFlameOrTheGoal) {
  using enum FieldBoard::Outcome;
  // Four steps use up the supply, as 1, 1, 1, 1 shows. When the fourth reaches a flame, as in 1,
  // 1, 1, 4, it refills instead, and four more steps then arrive on the very last one. So flame
  // and goal have to be looked at before the count is found empty.
  const std::pair<std::vector<int>, FieldBoard::Outcome> walks[] = {{{1, 1, 1, 4}, REFILLED},
                                                                    {{1, 1, 1, 4, 1, 4, 4, 4}, ARRIVED},
                                                                    {{1, 1, 1, 1}, EXHAUSTED},
                                                                    {{4, 4, 1, 3, 1}, STEPPED}};
  for (const auto& [arrows, last] : walks) {
    FieldBoard board;
    FieldBoard::Outcome outcome{};
    // Only the outcome of the last arrow is kept, so the refill halfway through the second walk
    // goes unchecked there.
    for (const int arrow : arrows) outcome = board.Walk(arrow);
    EXPECT_EQ(outcome, last) << testing::PrintToString(arrows);
  }
}

TEST(ClockBoards, TheRingCloses) {
  TwistBoard board;
  // Each swap works on what the earlier ones left, so the buttons must keep this order; 1, 7 and 8
  // are each needed twice.
  for (const int button : {1, 2, 4, 7, 6, 8, 1, 7, 8}) board.Swap(button);
  EXPECT_TRUE(board.Solved());
}

}  // namespace
}  // namespace game::level1
