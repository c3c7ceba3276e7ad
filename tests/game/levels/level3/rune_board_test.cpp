/*
 * Checks the rules of a board where stones lie on numbered slots and rays join them: which rays
 * cross, which slot a drop hits, how a move swaps two stones, and which saved records are
 * accepted. Boards come from the default start, from moves, or from JSON through Read. Read falls
 * back to the tangled START on a bad record, so a test that expects another arrangement also
 * proves that its record was accepted.
 */
#include "game/levels/level3/rune_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::level3 {
namespace {

using engine::Value;
using engine::Vec2;

// Numbers of the crossed rays, counted from 1 although Crossed indexes them from 0: an entry set
// at index 1 is listed as ray 2.
std::vector<int> Red(const RuneBoard& board) {
  const auto crossed = RuneBoard::Crossed(board.Placed());
  std::vector<int> red;
  for (size_t ray = 0; ray < crossed.size(); ++ray) {
    if (crossed[ray]) red.push_back(static_cast<int>(ray) + 1);
  }
  return red;
}

std::vector<bool> Lights(const RuneBoard& board) {
  std::vector<bool> lights;
  for (int light = 1; light <= RuneBoard::LIGHTS; ++light) lights.push_back(board.LightOn(light));
  return lights;
}

// The text must parse, since the result is dereferenced unchecked; bad records tested through here
// are well-formed JSON with the wrong contents.
RuneBoard From(const std::string& json) { return RuneBoard::Read(*Value::FromJson(json)); }

TEST(RuneBoard, TheStartIsTangledAndTheSolvedArrangementsAreNot) {
  const RuneBoard start;
  // Rays 1-6, 2-5, 3-4, 5-7 and 6-7; those that share a stone meet there, and stay green.
  EXPECT_EQ(Red(start), (std::vector<int>{2, 4, 5, 7, 8}));
  EXPECT_EQ(Lights(start), (std::vector<bool>{false, true, true, true}));
  EXPECT_FALSE(start.Untangled());

  for (const char* solved : {R"({"runes_save": [6,7,5,1,3,4,2]})", R"({"runes_save": [1,3,2,6,7,5,4]})"}) {
    const RuneBoard board = From(solved);
    EXPECT_TRUE(Red(board).empty()) << solved;
    EXPECT_EQ(Lights(board), std::vector<bool>(RuneBoard::LIGHTS, true)) << solved;
    EXPECT_TRUE(board.Untangled()) << solved;
  }
}

// A ray between two slots passes a third stone outside its rim, where it would otherwise look as if that
// stone were joined too.
TEST(RuneBoard, NoSlotLiesInLineBetweenTwoOthers) {
  constexpr double CLEAR = 26;  // half the stone's picture
  for (int a = 1; a <= RuneBoard::STONES; ++a) {
    for (int b = a + 1; b <= RuneBoard::STONES; ++b) {
      const Vec2 from = RuneBoard::Slot(a);
      const Vec2 way = RuneBoard::Slot(b) - from;
      for (int c = 1; c <= RuneBoard::STONES; ++c) {
        if (c == a || c == b) continue;
        const Vec2 to_c = RuneBoard::Slot(c) - from;
        // Share of the way from a to b at which the line comes nearest to c, clamped so that the
        // nearest point stays between the two slots. With way (10, 0) and to_c (4, 3) it is 40 /
        // 100 = 0.4, which leaves a distance of 3.
        const double along =
            std::clamp((to_c.x * way.x + to_c.y * way.y) / (way.x * way.x + way.y * way.y), 0.0, 1.0);
        EXPECT_GT((to_c - way * along).Length(), CLEAR)
            << "slot " << c << " on the line from " << a << " to " << b;
      }
    }
  }
}

TEST(RuneBoard, ADropTakesTheHigherOfTwoSlotsAndNoneFarAway) {
  EXPECT_EQ(RuneBoard::SlotAt({-120, -5}), 5);  // inside the squares of slots 4 and 5
  EXPECT_EQ(RuneBoard::SlotAt({3, 100}), 1);
  EXPECT_EQ(RuneBoard::SlotAt({3 + 60, 100}), 0);  // the edge is outside
  EXPECT_EQ(RuneBoard::SlotAt({-300, 0}), 0);
}

TEST(RuneBoard, AMoveSwapsWithTheStoneOnTheSlot) {
  RuneBoard board;
  // MoveTo takes the stone, then the slot, and returns the stone it displaced, or 0 when nothing
  // moved. Stone 2 ends on slot 6 because stone 1 came from there.
  EXPECT_EQ(board.MoveTo(1, 1), 2);  // stone 2 lay on slot 1
  EXPECT_EQ(board.SlotOf(1), 1);
  EXPECT_EQ(board.SlotOf(2), 6);
  EXPECT_EQ(board.MoveTo(1, 1), 0);  // its own slot
  // SlotAt gives 0 for a drop that hits no slot, so this is the move such a drop would ask for.
  EXPECT_EQ(board.MoveTo(1, 0), 0);  // no slot
  EXPECT_EQ(board.SlotOf(1), 1);
}

TEST(RuneBoard, RaysThatMeetOnlyInLineOrNeverDoNotCross) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    // One ray runs from a to b, the other from c to d. The X meets at (5, 5); the overlapping pair
    // shares x from 5 to 10 and still counts as not crossing.
    Vec2 a, b, c, d;
    bool crosses;
  };
  const Case cases[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true},    // an X
      {{0, 0}, {10, 10}, {20, 0}, {30, 10}, false},  // apart
      {{0, 0}, {10, 0}, {0, 5}, {10, 5}, false},     // parallel
      {{0, 0}, {10, 0}, {5, 0}, {15, 0}, false},     // overlapping on one line
      {{5, -5}, {5, 5}, {0, 0}, {10, 0}, true},      // one upright
      {{0, 0}, {10, 0}, {5, -5}, {5, 5}, true},      // the other upright
      {{5, -5}, {5, 5}, {6, -5}, {6, 5}, false},     // both upright
      {{nan, 0}, {10, 0}, {5, -5}, {5, 5}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RuneBoard::Crosses(c.a, c.b, c.c, c.d), c.crosses)
        << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y << " / " << c.c.x << "," << c.c.y;
  }
}

TEST(RuneBoard, TheRecordKeepsAPermutationAndNothingElse) {
  RuneBoard board;
  // A rejected record reads as START, so a round trip of an unmoved board could not tell success
  // from rejection.
  board.MoveTo(3, 4);
  Value record;
  board.Write(record);
  EXPECT_EQ(RuneBoard::Read(record).Slots(), board.Slots());
  // In turn: no key, six entries, slot 1 twice, a slot beyond 7, and text in place of a list. The
  // third has the right length and range, so only a check for duplicates can refuse it.
  for (const char* json : {R"({})", R"({"runes_save": [1,2,3,4,5,6]})", R"({"runes_save": [1,1,2,3,4,5,6]})",
                           R"({"runes_save": [1,2,3,4,5,6,8]})", R"({"runes_save": "tangled"})"}) {
    EXPECT_EQ(From(json).Slots(), RuneBoard::START) << json;
  }
}

}  // namespace
}  // namespace game::level3
