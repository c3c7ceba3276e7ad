/*
 * Checks the rules for turning up halves two at a time. An even half and the odd one after it make
 * a couple, such as 2 and 3. The first half waits, and the second either makes the couple or sends
 * both back; what was made is written as a list and read again.
 */
#include "game/puzzle/couples.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace game {
namespace {

using testing::ElementsAre;
using Outcome = Couples::Outcome;

TEST(Couples, AFirstWaitsForItsMateAndAnyOtherSendsBothBack) {
  Couples couples(3);
  EXPECT_EQ(couples.TurnUp(2).outcome, Outcome::FIRST);
  EXPECT_FALSE(couples.CanTurn(2)) << "the half that waits";
  EXPECT_EQ(couples.TurnUp(2).outcome, Outcome::REFUSED);

  // The mate of 2 is 3, so 5 misses. The turn names the half that waited, and both can be turned
  // again.
  const Couples::Turn miss = couples.TurnUp(5);
  EXPECT_EQ(miss.outcome, Outcome::MISS);
  EXPECT_EQ(miss.first, 2);
  EXPECT_EQ(couples.Open(), std::nullopt);
  EXPECT_TRUE(couples.CanTurn(2) && couples.CanTurn(5));

  couples.TurnUp(3);
  const Couples::Turn match = couples.TurnUp(2);
  EXPECT_EQ(match.outcome, Outcome::MATCH);
  EXPECT_EQ(match.first, 3);
  EXPECT_TRUE(couples.Made(2) && couples.Made(3));
  EXPECT_EQ(couples.TurnUp(2).outcome, Outcome::REFUSED) << "a couple made stays";
  EXPECT_EQ(couples.TurnUp(6).outcome, Outcome::REFUSED) << "no such couple";
  EXPECT_EQ(couples.Open(), std::nullopt);

  couples.TurnUp(1);
  couples.TurnUp(0);
  couples.TurnUp(4);
  couples.TurnUp(5);
  EXPECT_TRUE(couples.AllMade());
  // Couples stand in the order they were made, the even half first: 3 with 2, then 1 with 0, then
  // 4 with 5.
  EXPECT_THAT(couples.Write(), ElementsAre(2, 3, 0, 1, 4, 5));
}

// Only whole couples are read; a lone half, a half twice or one of no couple counts as never found.
TEST(Couples, ReadKeepsWholeCouplesOnly) {
  const struct {
    std::vector<int> found;
    std::vector<int> written;
  } cases[] = {
      {{}, {}},
      {{5, 4, 0, 1}, {4, 5, 0, 1}},
      {{0}, {}},
      {{2, 3, 2, 3, 1}, {2, 3}},
      {{-1, 12, 13, 6, 7}, {6, 7}},
  };
  // Six couples have the halves 0 to 11, so -1, 12 and 13 are dropped.
  for (const auto& tried : cases) {
    const Couples read = Couples::Read(6, tried.found);
    EXPECT_EQ(read.Write(), tried.written) << testing::PrintToString(tried.found);
    EXPECT_EQ(read.Open(), std::nullopt);
    EXPECT_EQ(Couples::Read(6, read.Write()).Write(), read.Write()) << "what is written reads back";
  }
}

}  // namespace
}  // namespace game
