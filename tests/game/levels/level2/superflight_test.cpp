// The airship's flight, in the story and in the replay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/level2/flight.h"
#include "support/saved_game.h"
#include "support/variant_test.h"

namespace play {
namespace {

class SuperFlight : public VariantTest {
 protected:
  SuperFlight() : VariantTest("mg") { player.Settle(); }

  double Clock() { return player.Drive().Object(Name("tmr", "timer")).Get("time").Number().value_or(-1); }
  int LivesLost() {
    int lost = 0;
    for (int life = 1; life <= 3; ++life)
      lost += player.Drive().Object(Name("spr", engine::Format("life_{}", life))).Get("alpha") == 1;
    return lost;
  }

  Player player{Unplayed(), LevelName()};
};

PLAY_IN_STORY_AND_REPLAY(SuperFlight, "superflight");

// Left alone, the airship meets the rocks of the middle lane.
TEST_P(SuperFlight, TheThirdHitStartsTheFlightOverAndNothingBesideIt) {
  for (int lost = 1; lost <= 3; ++lost)
    ASSERT_TRUE(player.Await([&] { return LivesLost() == lost; }, 15)) << lost;
  player.Look("superflight-third-hit");
  ASSERT_TRUE(player.Await([&] { return LivesLost() == 0; }, 5));
  EXPECT_LT(Clock(), 1);
  player.Wait(3);
  EXPECT_EQ(LivesLost(), 0);
  EXPECT_EQ(player.Room(), room);
  EXPECT_FALSE(player.Done(win));
}

TEST_P(SuperFlight, TheResetButtonClearsTheSkyAndGivesEveryLifeBack) {
  ASSERT_TRUE(player.Await([&] { return LivesLost() == 1; }, 15));
  player.WaitUntilFree();
  player.Reset();
  player.WaitUntilFree();
  EXPECT_EQ(LivesLost(), 0);
  EXPECT_LT(Clock(), 0.5);
  EXPECT_THAT(player.Find(Name("obj", "rocks"), Name("spr", "rock_")), testing::IsEmpty());
}

// Every press answers on the next frames, a press during a swing turns it the other way at once, and the
// flight clock runs on through the swings.
TEST_P(SuperFlight, EveryPressSwingsTheViewAtOnceAndTheFlightFliesOn) {
  std::string rock;
  ASSERT_TRUE(player.Await(
      [&] {
        const auto rocks = player.Find(Name("obj", "rocks"), Name("spr", "rock_"));
        if (!rocks.empty()) rock = rocks.front();
        return !rock.empty();
      },
      5));
  player.Wait(0.5);
  const auto x = [&] { return player.Drive().Object(rock).Get("pos_x").Number().value_or(0); };
  const auto tilt = [&] {
    return player.Drive().Object(Name("obj", "airship")).Get("angle").Number().value_or(0);
  };
  const double clock = Clock();
  for (const auto& [arrow, side] : {std::pair{"arrow_left", 1}, std::pair{"arrow_right", -1},
                                    std::pair{"arrow_left", 1}, std::pair{"arrow_right", -1}}) {
    SCOPED_TRACE(arrow);
    const double before = x(), leaning = tilt();
    player.Click(Name("spr", arrow));  // and a frame
    player.Wait(engine::Engine::STEP);
    EXPECT_FALSE(player.Locked());
    EXPECT_GT(side * (x() - before), 1);
    EXPECT_GT(side * (tilt() - leaning), 0);
    player.Wait(0.3);
  }
  EXPECT_NEAR(Clock(), clock + 4 * (0.3 + 2 * engine::Engine::STEP), 0.1);
  player.Wait(game::level2::SWING_TIME);
  EXPECT_NEAR(tilt(), 0, 1e-3);
}

// The deck's gate to the flight is still live after the landing: going in again leads straight on to the
// village, with nothing flown and nothing counted.
TEST(SuperFlightWon, EnteredAgainLeadsOnToTheVillage) {
  drive::DriverOptions options = SavedAfter(CHAPTER_2, {"win_superflight"}, "rm_aircraft");
  (*options.profile)["achievements"]["count"]["win_mg"] = 4;
  Player player(options, "level2");
  player.Settle();
  const Value won = player.Record("win_superflight");
  ASSERT_TRUE(player.CanPress("gmg_aircraft_superflight"));
  player.Click("gmg_aircraft_superflight");
  player.Settle();
  EXPECT_EQ(player.Room(), "rm_village");
  EXPECT_FALSE(player.Sees(Player::RESET_BUTTON));
  EXPECT_FALSE(player.Locked());
  EXPECT_EQ(player.Record("win_superflight"), won);
  EXPECT_EQ(player.Drive().Profile().Get("achievements").Get("count").Get("win_mg").Int(), 4);
  EXPECT_THAT(player.Misses(), testing::IsEmpty());
}

}  // namespace
}  // namespace play
