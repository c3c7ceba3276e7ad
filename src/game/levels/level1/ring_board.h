// The rules of the ring puzzle: sixteen gems on four rings, and a centre ring that passes gems between them.
#pragma once

#include <array>

#include "engine/value.h"

namespace game::level1 {

// Rings, slots and gems count from 1. A new board holds the start position.
class RingBoard {
 public:
  static constexpr int RINGS = 4;
  static constexpr int SLOTS = 4;
  static constexpr int CENTER = 5;

  struct Gem {
    int home;
    int index;
    friend bool operator==(Gem, Gem) = default;
  };
  using Ring = std::array<Gem, SLOTS>;

  static RingBoard Solution();
  // Anything but the sixteen gems, each once, gives the start position.
  static RingBoard Read(const engine::Value& saved);
  engine::Value Write() const;

  const std::array<Ring, RINGS>& Rings() const { return rings_; }
  Gem At(int ring, int slot) const { return rings_[ring - 1][slot - 1]; }
  // The slot of an outer ring that also lies on the centre ring.
  static int CenterSlot(int ring) { return (ring + 1) % SLOTS + 1; }

  // A quarter turn: each gem of the ring moves on by one slot, or from the centre to the next ring.
  void Turn(int ring);
  int GemsAtHome() const;
  bool Solved() const { return GemsAtHome() == RINGS * SLOTS; }

 private:
  std::array<Ring, RINGS> rings_{{{{{3, 2}, {1, 4}, {4, 1}, {3, 3}}},
                                  {{{1, 2}, {3, 4}, {4, 4}, {1, 3}}},
                                  {{{3, 1}, {4, 2}, {2, 4}, {2, 3}}},
                                  {{{2, 2}, {4, 3}, {2, 1}, {1, 1}}}}};
};

}  // namespace game::level1
