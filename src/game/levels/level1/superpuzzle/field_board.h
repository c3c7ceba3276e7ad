// The rules of the clock's third part: a walk to the far corner on a charge that only two flames refill.
#pragma once

#include <array>

#include "engine/value.h"

namespace game::level1 {

class FieldBoard {
 public:
  static constexpr int FULL_CHARGE = 4;
  static constexpr int FLAMES = 2;
  static constexpr int ARROWS = 4;  // right, up, left, down

  struct Cell {
    int column;
    int row;
    friend bool operator==(Cell, Cell) = default;
  };
  enum class Outcome { STEPPED, REFILLED, ARRIVED, EXHAUSTED };

  static FieldBoard Read(const engine::Value& saved);
  engine::Value Write() const;

  // Arrows and flames count from 1.
  bool CanWalk(int arrow) const;
  Outcome Walk(int arrow);

  Cell Sign() const { return sign_; }
  int MovesLeft() const { return moves_left_; }
  bool Burns(int flame) const { return burning_[flame - 1]; }

 private:
  // As they are saved.
  enum Ground { FREE = 0, STONE = 1, FLAME = 3, GOAL = 5 };

  Ground GroundOf(Cell cell) const;
  Cell Towards(int arrow) const;

  Cell sign_{1, 1};
  int moves_left_ = FULL_CHARGE;
  std::array<bool, FLAMES> burning_{true, true};
};

}  // namespace game::level1
