// The board of the battle with the lich: six polygons in a ring of six places, each place with its home
// shape. On level 1 two polygons swap at a press each; on level 2 each also stands at an angle, in sixths of
// a full turn, and must stand upright to be home.
#pragma once

#include <array>

#include "engine/value.h"

namespace game::levelext {

using engine::Value;

class BattleBoard {
 public:
  static constexpr int PLACES = 6;
  static constexpr int TURNS = 6;  // sixths of a full turn

  // The start of a level: 1 or 2.
  static BattleBoard Start(int level);
  // The saved board in a win record; anything absent or impossible is the start of level 1, or of level 2
  // when only the angles are wrong there.
  static BattleBoard Read(const Value& record);
  // Writes `state` (1-based shapes), `level` and, on level 2, `ang` (radians) into the record.
  void Write(Value& record) const;

  int Level() const { return level_; }
  // Places and shapes count from 1.
  int ShapeAt(int place) const { return shapes_[place - 1]; }
  int TurnsAt(int place) const { return turns_[place - 1]; }
  double AngleAt(int place) const;
  bool Home(int place) const;
  bool AnyHome() const;
  bool Won() const;

  // Swaps the polygons, with their angles, of two places.
  void Swap(int a, int b);
  // Turns the polygon of a place by a sixth, counter-clockwise, or with -1 clockwise.
  void Turn(int place, int sixths = 1);
  // Every place home and upright.
  void Solve();

 private:
  int level_ = 1;
  std::array<int, PLACES> shapes_{};
  std::array<int, PLACES> turns_{};
};

}  // namespace game::levelext
