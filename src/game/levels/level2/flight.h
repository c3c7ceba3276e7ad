// The rules of the airship's flight: which rock comes when, how many hits the airship can take, and the lines
// along which the rocks come at it out of the horizon.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/geometry.h"

namespace game::level2 {

using engine::Vec2;

struct RockRow {
  double time;  // of the flight clock
  int picture;  // 1 to 5
  int lane;     // 1 left, 2 centre, 3 right
  friend bool operator==(const RockRow&, const RockRow&) = default;
};

class Flight {
 public:
  static constexpr double LENGTH = 60;
  static constexpr int LIVES = 3;

  // The first flight.
  Flight();

  // The first row of the schedule whose time the clock has passed, taken off it: one at a time, so rows that
  // fell due together come out one after another.
  std::optional<RockRow> Due(double clock);
  // Answers how many lives the hit leaves.
  int Hit();
  int Lives() const { return lives_; }
  // The next try: the shorter schedule, and every life back.
  void Retry();
  static bool Arrived(double clock) { return clock >= LENGTH; }

 private:
  std::deque<RockRow> schedule_;
  int lives_ = LIVES;
};

// The way of a rock: along the line from the vanishing point through it, to the end line. A rock above the
// quarter point first reaches that in its own time, so that the far part of the way looks slow.
struct Approach {
  struct Key {
    double time;
    Vec2 at;
  };
  std::optional<Key> quarter;
  Key end;
};

inline constexpr Vec2 VANISHING_POINT{512, 140};
inline constexpr double SPAWN_Y = 180;
inline constexpr double END_Y = 568;
// A rock starts to fade at this age, and is gone at the next second.
inline constexpr double FADES_AT = 9;
inline constexpr double GONE_AT = 10;
inline constexpr double FULL_SCALE = 1.5;

Vec2 SpawnPoint(int lane);
Approach ApproachFrom(Vec2 at);
// How far a swing of the scene moves a rock sideways, growing with its depth below the horizon.
double SwingShift(double y);
// Where a swing leaves a rock: slid sideways, to come on from there.
inline Vec2 Swung(Vec2 at, int direction) { return {at.x + direction * SwingShift(at.y), at.y}; }
// Whether a rock left to come on from `at` brings its middle into the airship's hit area.
bool Strikes(Vec2 at, const engine::Rect& area);
// Whether a swing would throw a rock into the airship too soon to be swung away again: the rock is near it,
// and the swing leaves it on its way into it.
bool ThrownIn(Vec2 at, int direction, const engine::Rect& area);
// A rock as the warnings see it: on its way into the airship and near, so that it must be swung away soon;
// and whether a swing to the left, or to the right, would throw it in.
struct Threat {
  bool strikes_near = false;
  bool thrown_left = false, thrown_right = false;
};
Threat ThreatOf(Vec2 at, const engine::Rect& area);
// While a rock near the airship is on its way into it, some swing must stay free: where each would throw
// another rock in, the rocks that bar the side fewer bar are taken out of the way. The side to free, 1 for
// the left arrow's and -1 for the right's, or 0 when some way is free already.
int SideToFree(const std::vector<Threat>& rocks);
// Reaching past the field's sides, where a rock is no danger any more and where a wide screen keeps the
// puzzle's buttons and the griffin: it is gone before it comes under them.
bool Strayed(const engine::Rect& drawn);
// When a rock drawn as `drawn`, slid `shift` aside in `time`, first reaches past the field's sides; none if
// it never does.
std::optional<double> StraysAfter(const engine::Rect& drawn, double shift, double time);

}  // namespace game::level2
