// The rules of the clock's fourth part: six signs to light in their one right order.
#pragma once

#include <array>

#include "engine/value.h"

namespace game::level1 {

class PentagramBoard {
 public:
  static constexpr int SIGNS = 6;

  static PentagramBoard Read(const engine::Value& saved);
  engine::Value Write() const;

  // The next sign lights up; any other puts all of them out, and the answer is false.
  bool Press(int sign);
  int Next() const { return ORDER[lit_]; }  // until it is solved
  bool Lit(int sign) const;
  bool Begun() const { return lit_ > 0; }
  bool Solved() const { return lit_ == SIGNS; }

 private:
  static constexpr std::array<int, SIGNS> ORDER{4, 5, 1, 6, 2, 3};

  int lit_ = 0;
};

}  // namespace game::level1
