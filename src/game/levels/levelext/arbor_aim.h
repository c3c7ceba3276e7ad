// The arbor's aiming game: a crossbow sight sweeps to and fro across the arbor, each pass ending at a new
// height, and a shot while it lies over the statue's target wins. Every shot sends an arrow that stands
// where the sight was and is gone. Its win uncovers the third bag pattern.
#pragma once

#include <functional>

#include "game/puzzle/zone_puzzle.h"

namespace game::levelext {

// Where the sight runs, in the space of its parent in the zone.
struct AimSweep {
  static constexpr double LEFT = -147;
  static constexpr double RIGHT = 319;
  static constexpr int DROP = 204;  // a pass ends this much below the top at most
  static constexpr double TOP = -358;
  static constexpr double PASS = 1.0;
  static constexpr Vec2 ARROW_TIP{424, 125};  // a miss's arrow stands this far up and left of the sight
  static constexpr int MAX_ARROWS = 200;

  // The next pass goes to the other border; it leaves the left one for the right.
  static double NextX(double x) { return x == LEFT ? RIGHT : LEFT; }
  // A height from a draw of 0 to DROP.
  static double Height(int draw) { return TOP + draw; }
};

class ArborAim : public ZonePuzzle {
 public:
  // In play once the charged crossbow is used. `won` follows the win: it hands out the pattern.
  ArborAim(Level& level, Steps& room, Callback won)
      : ZonePuzzle(level, room, "arbor", {"use_chargedcrossbow"}), won_(std::move(won)) {}

  // The sight starts afresh at the left border.
  void StartAim();
  void Skip(const std::string& event) override;
  // There is no position to put back: the sweep, which the reset stopped, goes on from where the sight
  // stands.
  void Reset(const std::string&) override { Sweep(); }

 private:
  void InitPuzzle() override;
  void Restore() override {}
  void ShowWon() override;

  void Sweep();
  void ProcessAim();
  void Shoot();
  // A new arrow at the sight, or "" when too many already stand.
  std::string LooseArrow() const;
  int Draw() const;

  Callback won_;
};

}  // namespace game::levelext
