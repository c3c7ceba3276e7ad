#include "game/levels/level2/flight.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace game::level2 {
namespace {

using testing::DoubleNear;

// Where a rock of the lane stands at an age, from the keys of its approach.
Vec2 After(int lane, double age) {
  const Approach way = ApproachFrom(SpawnPoint(lane));
  const Approach::Key from = age < way.quarter->time ? Approach::Key{0, SpawnPoint(lane)} : *way.quarter;
  const Approach::Key to = age < way.quarter->time ? *way.quarter : way.end;
  return from.at + (to.at - from.at) * ((age - from.time) / (to.time - from.time));
}

TEST(Flight, RocksComeOneAtATimeOnceTheClockHasPassedTheirTime) {
  Flight flight;
  EXPECT_EQ(flight.Due(0), std::nullopt);
  EXPECT_EQ(flight.Due(0.1), (RockRow{0, 1, 1}));
  EXPECT_EQ(flight.Due(0.1), std::nullopt);
  // Three rows fell due while nobody looked: they come out in their order, one each time.
  EXPECT_EQ(flight.Due(4.5), (RockRow{2, 2, 2}));
  EXPECT_EQ(flight.Due(4.8), (RockRow{3, 3, 1}));
  EXPECT_EQ(flight.Due(5.1), (RockRow{4, 3, 3}));
  EXPECT_EQ(flight.Due(5.4), (RockRow{5, 2, 1}));
  EXPECT_EQ(flight.Due(5.7), std::nullopt);

  int rows = 0;
  for (double clock = 0; !Flight::Arrived(clock); clock += 0.3) rows += flight.Due(clock).has_value();
  EXPECT_EQ(rows, 17);
}

TEST(Flight, TheThirdHitLeavesNoLifeAndATryStartsAfresh) {
  Flight flight;
  while (flight.Due(30)) {
  }
  EXPECT_EQ(flight.Hit(), 2);
  EXPECT_EQ(flight.Hit(), 1);
  EXPECT_EQ(flight.Hit(), 0);
  EXPECT_EQ(flight.Hit(), 0);

  flight.Retry();
  EXPECT_EQ(flight.Lives(), Flight::LIVES);
  EXPECT_EQ(flight.Due(1), std::nullopt);
  EXPECT_EQ(flight.Due(1.2), (RockRow{1, 1, 1}));
  int rows = 1;
  while (flight.Due(Flight::LENGTH)) ++rows;
  EXPECT_EQ(rows, 10);
}

TEST(Flight, ARockNearsAlongItsLaneFromTheHorizon) {
  // The centre lane comes straight down; the first quarter of the way takes half the time.
  const Approach centre = ApproachFrom(SpawnPoint(2));
  ASSERT_TRUE(centre.quarter);
  EXPECT_DOUBLE_EQ(centre.quarter->time, 6);
  EXPECT_EQ(centre.quarter->at, (Vec2{512, 277}));
  EXPECT_DOUBLE_EQ(centre.end.time, 12);
  EXPECT_EQ(centre.end.at, (Vec2{512, 568}));
  EXPECT_NEAR(After(2, GONE_AT).y, 471, 1e-9);

  // The side lanes run outwards, and are beyond the edge of the screen when they are gone.
  const Approach left = ApproachFrom(SpawnPoint(1));
  EXPECT_DOUBLE_EQ(left.end.at.x, 512 - 802.5);
  EXPECT_NEAR(After(1, GONE_AT).x, -108.6, 0.1);
  const Vec2 gone = After(1, GONE_AT);
  EXPECT_TRUE(Strayed({gone.x - 50, gone.y - 50, 100, 100}));

  // Below the quarter point it goes straight to the end, in the share of the time that is left.
  const Approach late = ApproachFrom({600, 400});
  EXPECT_FALSE(late.quarter);
  EXPECT_DOUBLE_EQ(late.end.time, 12 * 168.0 / 388);
  EXPECT_NEAR(late.end.at.x, 512 + 88 * 428.0 / 260, 1e-9);
}

// The airship's hit area, as the flight lays it out.
constexpr engine::Rect HIT_AREA{432, 380, 160, 40};

TEST(Flight, ARockStrikesOnItsWayOrWhenASwingThrowsItIn) {
  struct Case {
    Vec2 at;
    bool strikes, thrown_by_left, thrown_by_right;
  };
  for (const Case& rock : {
           Case{SpawnPoint(2), true, false, false},  // the middle lane; far off, so no swing throws it in
           Case{SpawnPoint(1), false, false, false}, Case{SpawnPoint(3), false, false, false},
           Case{{24.5, 400}, false, true, false},  // the left lane, level with the airship
           Case{{234, 315}, false, true, false},   // nearing on the left, a little above it
           Case{{999.5, 400}, false, false, true},
           Case{{512, 340}, true, false, false},   // nearly level, and swung off either way
           Case{{512, 430}, false, false, false},  // gone by
           Case{{452, 330}, false, false, false},  // cutting a corner of the area, too quickly to be struck
       }) {
    SCOPED_TRACE(testing::Message() << rock.at.x << " " << rock.at.y);
    EXPECT_EQ(Strikes(rock.at, HIT_AREA), rock.strikes);
    EXPECT_EQ(ThrownIn(rock.at, 1, HIT_AREA), rock.thrown_by_left);
    EXPECT_EQ(ThrownIn(rock.at, -1, HIT_AREA), rock.thrown_by_right);
  }
}

TEST(Flight, ASwingMovesNearRocksFurther) {
  EXPECT_THAT(SwingShift(180), DoubleNear(63.69, 0.01));
  EXPECT_THAT(SwingShift(400), DoubleNear(414.01, 0.01));
  EXPECT_DOUBLE_EQ(SwingShift(768), 1000);
}

// A flight as the game flies it, for a player who heeds the warnings: the clock stands still through a turn,
// in which each rock slides aside by its swing and then comes on from there; every little while the rocks
// are looked at, and a rock in the hit area strikes.
class FlownFlight {
 public:
  FlownFlight(bool retry, unsigned seed) : random_(seed) {
    if (retry) flight_.Retry();
  }

  // Flies to the end, and counts the hits and the moments with no safe way.
  void Fly() {
    constexpr double CHECK = 0.3, STEP = 0.1;
    std::uniform_real_distribution<double> reaction(0.3, 1.2);
    std::bernoulli_distribution idle_swing(0.05), to_left(0.5);
    double clock = 0, since_warned = 0, wait = reaction(random_);
    while (!Flight::Arrived(clock)) {
      for (int step = 0; step < 3; ++step) Move(STEP);
      clock += CHECK;
      std::erase_if(rocks_, [this](const Rock& rock) {
        if (HIT_AREA.Contains(rock.at)) ++hits;
        return HIT_AREA.Contains(rock.at) || rock.at.y > HIT_AREA.y + HIT_AREA.h || rock.age >= GONE_AT ||
               rock.at.x < 0 || rock.at.x > 1024;
      });
      if (const auto row = flight_.Due(clock)) rocks_.push_back({SpawnPoint(row->lane), 0});
      // The game's own look at the rocks: the side that the rule frees loses the rocks that bar it.
      std::vector<Threat> threats;
      for (const Rock& rock : rocks_) threats.push_back(ThreatOf(rock.at, HIT_AREA));
      if (const int side = SideToFree(threats); side != 0) {
        ++freed;
        std::erase_if(rocks_, [side](const Rock& rock) {
          const Threat threat = ThreatOf(rock.at, HIT_AREA);
          return side > 0 ? threat.thrown_left : threat.thrown_right;
        });
      }
      bool striking = false, near = false, barred[2] = {false, false};
      for (const Rock& rock : rocks_) {
        const Threat threat = ThreatOf(rock.at, HIT_AREA);
        striking |= Strikes(rock.at, HIT_AREA);
        near |= threat.strikes_near;
        barred[0] |= threat.thrown_left;
        barred[1] |= threat.thrown_right;
      }
      if (near && barred[0] && barred[1]) ++no_way;
      since_warned = striking ? since_warned + CHECK : 0;
      const bool warned = striking && since_warned >= wait;
      if (!warned && !idle_swing(random_)) continue;
      // A swing that the arrows show free, either when both are.
      const bool left = !barred[0] && (barred[1] || to_left(random_));
      if (left || !barred[1]) Swing(left ? 1 : -1);
      wait = reaction(random_);
    }
  }

  int hits = 0, freed = 0, no_way = 0;

 private:
  struct Rock {
    Vec2 at;
    double age;
  };

  // The rocks come on along their ways; each fades out at its age's end.
  void Move(double step) {
    for (Rock& rock : rocks_) {
      const Approach way = ApproachFrom(rock.at);
      const Approach::Key next = way.quarter ? *way.quarter : way.end;
      rock.at = next.time <= step ? next.at : rock.at + (next.at - rock.at) * (step / next.time);
      rock.age += step;
    }
  }

  // The clock and the looks stand still through the turn, so only where it leaves each rock counts: slid
  // aside, to come on afresh from there, its fade begun again.
  void Swing(int direction) {
    for (Rock& rock : rocks_) {
      rock.at = Swung(rock.at, direction);
      rock.age = 0;
    }
  }

  Flight flight_;
  std::vector<Rock> rocks_;
  std::mt19937 random_;
};

// However the player turns, as long as they heed the arrows, no rock near the airship on its way into it is
// left with both arrows red, and none strikes.
TEST(Flight, ARockOnItsWayInAlwaysLeavesASafeSwing) {
  int freed = 0;
  for (const bool retry : {false, true}) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
      SCOPED_TRACE(testing::Message() << (retry ? "retry, " : "first flight, ") << "seed " << seed);
      FlownFlight flight(retry, seed);
      flight.Fly();
      EXPECT_EQ(flight.no_way, 0);
      EXPECT_EQ(flight.hits, 0);
      freed += flight.freed;
    }
  }
  RecordProperty("freed", freed);
}

// A rock is gone as soon as its picture reaches past the field's sides, where a wide screen keeps the buttons
// and the griffin, and a swing that carries it there says when it first reaches them.
TEST(Flight, ARockStraysOnceItsPictureReachesPastASide) {
  struct Case {
    engine::Rect drawn;
    double shift;
    bool strayed;
    std::optional<double> strays_after;  // of a 3 second swing
  };
  for (const Case& c : std::vector<Case>{
           {{400, 300, 100, 100}, 0, false, std::nullopt},
           {{0, 300, 100, 100}, 0, false, std::nullopt},       // touching the left side
           {{-1, 300, 100, 100}, 0, true, 0.0},                // just past it, its middle well inside
           {{924, 300, 101, 100}, 0, true, 0.0},               // just past the right
           {{400, 300, 100, 100}, -400, false, std::nullopt},  // only touches the left side as the swing ends
           {{400, 300, 100, 100}, -500, false, 2.4},
           {{400, 300, 100, 100}, -800, false, 1.5},  // halfway through
           {{400, 300, 100, 100}, 800, false, 3 * 524.0 / 800},
           {{400, 300, 100, 100}, 300, false, std::nullopt},  // stays inside
       }) {
    SCOPED_TRACE(testing::Message() << c.drawn.x << " by " << c.shift);
    EXPECT_EQ(Strayed(c.drawn), c.strayed);
    const std::optional<double> after = StraysAfter(c.drawn, c.shift, 3);
    ASSERT_EQ(after.has_value(), c.strays_after.has_value());
    if (after) {
      EXPECT_NEAR(*after, *c.strays_after, 1e-9);
    }
  }
}

}  // namespace
}  // namespace game::level2
