// The rules of the chiffonier's dials: twelve dials along a path, turned a quarter at a time. A press turns
// the dial and those of its linked dials that are still open; a dial that comes to one of its win angles
// locks for good. A dragonfly then walks on over the locked dials, and when it passes the last one the box
// opens.
#pragma once

#include <array>
#include <vector>

#include "engine/value.h"

namespace game::level2 {

// Dials count from 1. A dial's angle is a number of quarter turns, each of them -QUARTER radians, from 0
// to 3.
class DialPath {
 public:
  static constexpr int DIALS = 12;
  static constexpr double QUARTER = 1.57;

  // The angle as the dials show it and the record keeps it: 0, -1.57, -3.14 or -4.71.
  static double Angle(int turns);

  // From the record's "state", the angle of each dial, and its "dragonfly_pos". What play cannot have led to
  // gives the start: a dial that never turns turned, an angle off the quarters, a dragonfly past an open dial
  // or before a locked one.
  static DialPath Read(const engine::Value& record);
  // Into those two fields.
  void Write(engine::Value& record) const;

  int Turns(int dial) const { return turns_[dial - 1]; }
  bool Locked(int dial) const;
  int Dragonfly() const { return dragonfly_; }
  bool BoxOpen() const { return dragonfly_ > DIALS; }
  // Those of the dial's linked dials that are still open, and then the dial itself.
  std::vector<int> Turned(int dial) const;

  // Turns what the press turns.
  void Press(int dial);
  // The dragonfly walks on: answers the dials that it steps onto, in order. Past the last, the box is open.
  std::vector<int> Walk();
  // Each dial at its first win angle, or at its second if it stands there, and the dragonfly where it was.
  void Solve();
  // The start angles of dials 2 to 12, and the dragonfly on dial 1.
  void Reset();

 private:
  std::array<int, DIALS> turns_{0, 3, 1, 3, 1, 3, 1, 2, 1, 3, 1, 3};
  int dragonfly_ = 1;
};

}  // namespace game::level2
