// The airship's flight, as the replay room offers it until the chapter's rooms are made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(Replay, SuperFlight, testing::Values("superflight_scr"),
                         [](const auto& test) { return test.param; });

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
  player.Click("obj_int_button_reset_impl");
  player.WaitUntilFree();
  EXPECT_EQ(LivesLost(), 0);
  EXPECT_LT(Clock(), 0.5);
  EXPECT_THAT(player.Find(Name("obj", "rocks"), Name("spr", "rock_")), testing::IsEmpty());
}

TEST_P(SuperFlight, ASwingHoldsTheFlightClock) {
  player.Wait(1);
  const double before = Clock();
  player.Click(Name("spr", "arrow_left"));
  player.Wait(1.5);
  player.Look("superflight-swing");
  player.Wait(1);
  EXPECT_TRUE(player.Locked());
  EXPECT_NEAR(Clock(), before, 0.1);
  player.WaitUntilFree();
  player.Wait(1);
  EXPECT_NEAR(Clock(), before + 1, 0.2);
}

}  // namespace
}  // namespace play
