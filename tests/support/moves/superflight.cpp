// The airship's flight: a swing, to whichever side leaves no rock on course for the airship, as soon as one
// is.
#include <cmath>

#include "engine/format.h"
#include "game/levels/level2/flight.h"
#include "support/moves.h"

namespace play {
namespace {

using game::level2::SwingShift;
using game::level2::VANISHING_POINT;

constexpr double AIRSHIP_Y = 400;
constexpr double AIRSHIP_HALF_WIDTH = 130;  // the hit area and a margin
constexpr double NEAR_ENOUGH = 250;         // a rock further up may yet be swung away later

// How many of the rocks come within reach of the airship, once the view has swung so far.
int OnCourse(const std::vector<Vec2>& rocks, int direction) {
  int count = 0;
  for (const Vec2 rock : rocks) {
    const double x = rock.x + direction * SwingShift(rock.y);
    const double at_airship = VANISHING_POINT.x + (x - VANISHING_POINT.x) * (AIRSHIP_Y - VANISHING_POINT.y) /
                                                      (rock.y - VANISHING_POINT.y);
    count += rock.y < AIRSHIP_Y && std::abs(at_airship - VANISHING_POINT.x) < AIRSHIP_HALF_WIDTH;
  }
  return count;
}

void NextMove(Player& player, const std::string& word) {
  std::vector<Vec2> rocks;
  bool near = false;
  for (const std::string& name : player.Find("obj_" + word + "_rocks", "spr_" + word + "_rock_")) {
    const Value rock = player.Drive().Object(name);
    rocks.push_back({rock.Get("pos_x").Number().value_or(0), rock.Get("pos_y").Number().value_or(0)});
  }
  for (const Vec2 rock : rocks) near |= rock.y > NEAR_ENOUGH && OnCourse({rock}, 0) > 0;
  if (!near) return player.Wait(0.3);
  player.Click(
      engine::Format("spr_{}_arrow_{}", word, OnCourse(rocks, 1) <= OnCourse(rocks, -1) ? "left" : "right"));
}

const Moves SUPERFLIGHT("superflight", NextMove);

}  // namespace
}  // namespace play
