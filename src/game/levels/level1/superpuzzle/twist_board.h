// The rules of the clock's last part: eight chips of four colours on a ring, where neighbours change places.
#pragma once

#include <array>

#include "engine/value.h"

namespace game::level1 {

// Places and chips count from 1.
class TwistBoard {
 public:
  static constexpr int PLACES = 8;

  static TwistBoard Read(const engine::Value& saved);
  engine::Value Write() const;

  static int After(int place) { return place % PLACES + 1; }
  static int ColourOf(int chip) { return (chip + 1) / 2; }
  static int ColourWanted(int place);

  int ChipOn(int place) const { return chips_[place - 1]; }
  void Swap(int place);  // with the one after it
  bool Solved() const;

 private:
  std::array<int, PLACES> chips_{6, 7, 8, 4, 5, 1, 2, 3};
};

}  // namespace game::level1
