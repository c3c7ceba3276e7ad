// The airship's flight, in the story and in the replay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene.h"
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

// The village on the horizon draws nearer as the flight goes on, and is far again for a new flight.
TEST_P(SuperFlight, TheResetButtonClearsTheSkyAndGivesEveryLifeBack) {
  const auto village = [&] {
    return player.Drive().Object(Name("spr", "village")).Get("scale_x").Number().value_or(-1);
  };
  EXPECT_NEAR(village(), 1, 0.05);
  ASSERT_TRUE(player.Await([&] { return LivesLost() == 1; }, 15));
  EXPECT_GT(village(), 1.1);
  player.WaitUntilFree();
  player.Reset();
  player.WaitUntilFree();
  EXPECT_NEAR(village(), 1, 0.05);
  EXPECT_EQ(LivesLost(), 0);
  EXPECT_LT(Clock(), 0.5);
  EXPECT_THAT(player.Find(Name("obj", "rocks"), Name("spr", "rock_")), testing::IsEmpty());
}

// While the airship turns, the clock stands and both arrows show, dimmed, that they wait for the turn's end.
TEST_P(SuperFlight, ASwingHoldsTheFlightClockAndTheArrowsShowItsEnd) {
  const auto arrow = [&](const char* side) {
    return player.Drive()
        .Object(Name("spr", engine::Format("arrow_{}", side)))
        .Get("alpha")
        .Number()
        .value_or(-1);
  };
  player.Wait(1);
  const double before = Clock();
  player.Click(Name("spr", "arrow_left"));
  player.Wait(1.5);
  player.Look("superflight-swing");
  EXPECT_LT(arrow("left"), 0.5);
  EXPECT_LT(arrow("right"), 0.5);
  player.Wait(1);
  EXPECT_TRUE(player.Locked());
  EXPECT_NEAR(Clock(), before, 0.1);
  player.WaitUntilFree();
  player.Wait(1);
  EXPECT_NEAR(Clock(), before + 1, 0.2);
  EXPECT_EQ(arrow("left"), 1);
  EXPECT_EQ(arrow("right"), 1);
}

// What will strike the airship shows before it does: the first rock of the middle lane glows red on its way,
// and as the first of the left lane comes level, the arrow that would throw it in turns red, and does so.
TEST_P(SuperFlight, WhatWillStrikeGlowsRedBeforeItStrikes) {
  const auto alpha = [&](const std::string& object) {
    return player.Drive().Object(object).Get("alpha").Number().value_or(-1);
  };
  const std::string middle = Name("spr", "danger_2");
  ASSERT_TRUE(player.Await([&] { return alpha(middle) == 1; }, 4));
  EXPECT_EQ(LivesLost(), 0);
  EXPECT_EQ(alpha(Name("spr", "danger_1")), 0);  // on its own way past

  const std::string left = Name("spr", "arrow_left_danger");
  ASSERT_TRUE(player.Await([&] { return alpha(left) == 1; }, 10));
  player.Look("superflight-warning");
  EXPECT_EQ(alpha(Name("spr", "danger_1")), 0) << "off its way, it glows not, whatever a swing would do";
  const int lost = LivesLost();
  player.Click(Name("spr", "arrow_left"));
  EXPECT_TRUE(player.Await([&] { return LivesLost() > lost; }, 8));
}

// The glows alone tell a player what to do: one who swings, by an arrow that is not red, whenever a rock
// glows red as it comes close, and never otherwise, flies the minute through without a knock.
TEST_P(SuperFlight, APlayerWhoFollowsTheGlowsArrives) {
  const auto red = [&](const std::string& object) { return player.ShownAlpha(object) > 0.5; };
  constexpr double CLOSE = 280;  // past the first quarter of its way, where a swing throws it far
  int swings = 0;
  for (int look = 0; look < 600 && player.Room() == room && LivesLost() == 0; ++look) {
    bool warned = false;
    for (const std::string& rock : player.Find(Name("obj", "rocks"), Name("spr", "rock_"))) {
      const bool close = player.Drive().Object(rock).Get("pos_y").Number().value_or(0) > CLOSE;
      warned |= close && red(Name("spr", "danger_") + rock.substr(Name("spr", "rock_").size()));
    }
    if (!warned || player.Locked()) {
      player.Wait(0.3);
      continue;
    }
    const bool left_red = red(Name("spr", "arrow_left_danger"));
    const bool right_red = red(Name("spr", "arrow_right_danger"));
    if (left_red && right_red) {  // the rock is far yet: the near ones on either side pass first
      player.Wait(0.3);
      continue;
    }
    player.Click(Name("spr", left_red ? "arrow_right" : "arrow_left"));
    ++swings;
  }
  EXPECT_EQ(LivesLost(), 0);
  player.Settle();
  EXPECT_EQ(player.Room(), WonRoom("rm_village"));
  EXPECT_GT(swings, 3);
}

// A swing tells at once what it leaves: the rock that glowed on its way in, swung out of it, goes dark while
// the airship is still turning, instead of glowing on aside until the turn is over.
TEST_P(SuperFlight, ASwingShowsAtOnceWhatItLeavesInTheWay) {
  const auto alpha = [&](const std::string& object) {
    return player.Drive().Object(object).Get("alpha").Number().value_or(-1);
  };
  const std::string middle = Name("spr", "danger_2");
  ASSERT_TRUE(player.Await([&] { return alpha(middle) == 1; }, 4));
  player.Click(Name("spr", "arrow_left"));
  player.Wait(0.6);
  ASSERT_TRUE(player.Locked()) << "the turn takes longer";
  EXPECT_EQ(alpha(middle), 0);
}

// On the wide screen the ice runs on past the field, where the puzzle's buttons and the griffin stand: a rock
// drifting out along a side lane, or swung out by a turn, is gone before it comes under any of them.
TEST_P(SuperFlight, NoRockPassesUnderTheButtonsOrTheGriffin) {
  if (!InStory()) GTEST_SKIP() << "the replay's rocks fly on until they fade";
  engine::Scene& scene = player.Drive().GetEngine().scene;
  std::vector<std::pair<std::string, engine::Rect>> controls;
  for (const char* control : {"obj_int_button_info_impl", "obj_int_button_reset_impl", "obj_int_pet_use"}) {
    const std::optional<engine::Rect> bounds = scene[std::string(control)].ScreenBounds();
    ASSERT_TRUE(bounds) << control;
    controls.emplace_back(control, *bounds);
  }
  const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  int turns = 0, seen = 0;
  for (int tick = 0; tick < 900; ++tick) {
    for (const char* group : {"rocks", "rocks_near"}) {
      for (const std::string& rock : player.Find(Name("obj", group), Name("spr", "rock_"))) {
        if (player.ShownAlpha(rock) < 0.05) continue;
        ++seen;
        const engine::Object drawn = scene[rock];
        const Vec2 size = drawn.DrawnSize() * drawn->scale.x, at = drawn.ScreenPos();
        const engine::Rect box{at.x - size.x / 2, at.y - size.y / 2, size.x, size.y};
        for (const auto& [control, bounds] : controls) {
          EXPECT_FALSE(overlap(box, bounds)) << rock << " under " << control << " at tick " << tick;
        }
      }
    }
    // Turns both ways, with a few seconds of flight between, so that rocks drift and are swung out.
    if (tick % 70 == 50 && !player.Locked()) {
      player.Click(Name("spr", ++turns % 2 ? "arrow_left" : "arrow_right"));
    } else {
      player.Wait(0.1);
    }
  }
  EXPECT_GT(turns, 4);
  EXPECT_GT(seen, 100);
}

// The landing takes the flight's arrows, hearts and bar away, and the airship glides off towards the village
// on the far shore; then the way leads on to the village.
TEST(SuperFlightLanding, TakesTheFlightAwayAndTheAirshipOnToTheVillage) {
  Player player(SavedBefore(CHAPTER_2, "win_superflight", "mg_superflight"), "level2");
  player.Settle();
  player.WaitForTheSkip();
  player.Skip();
  player.Wait(1.2);
  for (const char* part :
       {"spr_superflight_arrow_left", "spr_superflight_life_1", "spr_superflight_progress_top"})
    EXPECT_EQ(player.ShownAlpha(part), 0) << part;
  const Value airship = player.Drive().Object("obj_superflight_airship");
  EXPECT_LT(airship.Get("scale_x").Number().value_or(1), 0.5);
  EXPECT_LT(airship.Get("pos_y").Number().value_or(470), 400);
  player.Settle();
  EXPECT_EQ(player.Room(), "rm_village");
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
