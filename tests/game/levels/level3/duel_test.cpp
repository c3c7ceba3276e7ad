// The duel's rules: who an exchange wounds, when Tim can be reached, and what a saved record may hold.
#include <gtest/gtest.h>

#include "game/levels/level3/duel.h"

namespace game::level3 {
namespace {

using engine::Value;

Value RecordOf(Value lives, Value wounds) {
  Value record;
  record["start"] = 1;
  record["guards_life"] = std::move(lives);
  record["player_damage"] = std::move(wounds);
  return record;
}

Duel Saved(std::vector<int> lives, int wounds) { return Duel::Read(RecordOf(Value::ListOf(lives), wounds)); }

TEST(Duel, AnExchangeWoundsByTheAnswerAndTheStance) {
  struct Case {
    Stance answer, stance;
    bool guard, player;
  };
  const Case cases[] = {
      {Stance::SWORD, Stance::SHIELD, true, false},
      {Stance::SWORD, Stance::SWORD, true, true},
      {Stance::SHIELD, Stance::SWORD, false, false},
      {Stance::SHIELD, Stance::SHIELD, false, false},
  };
  for (const Case& tried : cases) {
    Duel duel;
    const Duel::Exchange exchange = duel.Play(1, tried.answer, tried.stance);
    EXPECT_EQ(exchange.guard_wounded, tried.guard);
    EXPECT_EQ(exchange.player_wounded, tried.player);
    EXPECT_EQ(duel.Lives(1), tried.guard ? 1 : 2);
    EXPECT_EQ(duel.Wounds(), tried.player ? 1 : 0);
  }
}

// Tim stands behind the field until both golems are down; a raised sword of his still wounds the player.
TEST(Duel, TimIsReachedOnlyOnceBothGolemsAreDown) {
  Duel duel = Saved({0, 2, 1}, 0);
  EXPECT_DOUBLE_EQ(duel.ForceField(), 0.5);
  EXPECT_EQ(duel.Play(2, Stance::SWORD, Stance::SWORD).guard_wounded, false);
  EXPECT_EQ(duel.Lives(2), 2);
  EXPECT_EQ(duel.Wounds(), 1);

  EXPECT_TRUE(duel.Play(3, Stance::SWORD, Stance::SHIELD).guard_wounded);
  EXPECT_DOUBLE_EQ(duel.ForceField(), 0);
  EXPECT_TRUE(duel.Play(2, Stance::SWORD, Stance::SHIELD).guard_wounded);
  EXPECT_FALSE(duel.Won());
  duel.Play(2, Stance::SWORD, Stance::SHIELD);
  EXPECT_TRUE(duel.Won());
  // A fallen guard takes no more.
  EXPECT_FALSE(duel.Play(2, Stance::SWORD, Stance::SWORD).player_wounded);
}

TEST(Duel, TheThirdWoundLosesTheDuel) {
  Duel duel = Saved({2, 2, 2}, 2);
  EXPECT_FALSE(duel.Lost());
  duel.Play(1, Stance::SWORD, Stance::SWORD);
  EXPECT_TRUE(duel.Lost());
  Value record;
  duel.Write(record);
  EXPECT_EQ(record.Get("player_damage").Int(), 3);
}

TEST(Duel, ARecordReadsBackAndWhatCannotBeIsTheStart) {
  Value record = RecordOf({}, {});
  Saved({1, 2, 0}, 2).Write(record);
  EXPECT_EQ(Duel::Read(record), Saved({1, 2, 0}, 2));
  EXPECT_EQ(Duel::Read(record).Lives(3), 0);
  EXPECT_EQ(record.Get("start").Int(), 1);

  const Value impossible[] = {
      RecordOf({}, {}),
      RecordOf(Value::ListOf(std::vector{2, 2}), 0),
      RecordOf(Value::ListOf(std::vector{2, 3, 2}), 0),
      RecordOf(Value::ListOf(std::vector{2, -1, 2}), 0),
      RecordOf(Value::ListOf(std::vector{0, 0, 0}), 1),  // a record never holds the duel won
      RecordOf(Value::ListOf(std::vector{1, 2, 1}), 3),  // saved as the fatal exchange began: lost
      RecordOf(Value::ListOf(std::vector{1, 2, 1}), 7),
      RecordOf(Value::ListOf(std::vector{1, 2, 1}), "two"),
  };
  for (const Value& tried : impossible) EXPECT_EQ(Duel::Read(tried), Duel{}) << tried.ToJson();
}

}  // namespace
}  // namespace game::level3
