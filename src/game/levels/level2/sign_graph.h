// The rules of the aeronaut sign: nine pieces on nine slots joined by ten lines, and two pieces change places
// only along a line. Slot 9 lies in the middle.
#pragma once

#include "engine/value.h"
#include "game/puzzle/arrangement.h"

namespace game::level2 {

struct SignGraph {
  static constexpr int PIECES = 9;
  static constexpr int LINES = 10;

  // Both ways.
  static bool Linked(int slot, int other);
  static Arrangement Start();
  static Arrangement Solution() { return Arrangement({1, 2, 3, 4, 5, 6, 7, 8, 9}); }
  // Anything but an unsolved arrangement of the nine reads as the start.
  static Arrangement Read(const engine::Value& saved) { return Arrangement::Read(saved, Start()); }
};

}  // namespace game::level2
