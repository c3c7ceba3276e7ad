// The rules of the treasury altar's rune stones: seven stones on seven fixed slots, joined by eight fixed
// rays. Dropping a stone on another slot swaps it with the stone there. The altar opens when no two rays
// cross and its four lights are green, each light asking that the stones on two given slots be joined.
#pragma once

#include <array>
#include <vector>

#include "engine/geometry.h"
#include "engine/value.h"

namespace game::level3 {

// Stones, slots, rays and lights count from 1. Positions are from the board's middle, y downwards.
class RuneBoard {
 public:
  static constexpr int STONES = 7;
  static constexpr int LIGHTS = 4;
  static constexpr double SLOT_REACH = 60;  // a drop within this of a slot's middle, on both axes, takes it

  struct Ray {
    int from;  // the lower-numbered stone
    int to;
  };
  using Arrangement = std::array<int, STONES>;  // the slot of each stone
  using Positions = std::array<engine::Vec2, STONES>;

  static constexpr Arrangement START{6, 1, 2, 5, 3, 7, 4};
  static constexpr Arrangement SOLVED{6, 7, 5, 1, 3, 4, 2};

  static engine::Vec2 Slot(int slot);
  static const std::vector<Ray>& Rays();
  // The rays of a stone, in the order of its neighbours.
  static std::vector<int> RaysOf(int stone);
  static bool Joined(int stone, int other);
  // The slot whose square holds the point; of two, the higher-numbered. 0 for none.
  static int SlotAt(engine::Vec2 point);
  // Whether ray a-b crosses ray c-d. Parallel and coincident rays never cross.
  static bool Crosses(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d);
  // For each ray, whether it crosses another ray that shares no stone with it, with the stones where given.
  static std::vector<bool> Crossed(const Positions& stones);

  // From the record's "runes_save", the slot of each stone. Anything but a permutation gives the start.
  static RuneBoard Read(const engine::Value& record);
  void Write(engine::Value& record) const;

  int SlotOf(int stone) const { return slots_[stone - 1]; }
  int StoneOn(int slot) const;
  Positions Placed() const;
  bool LightOn(int light) const;
  bool Untangled() const;  // every light green and no ray crossed
  const Arrangement& Slots() const { return slots_; }

  // The stone takes the slot, and the stone that lay there takes its old one. Answers that stone, or 0.
  int MoveTo(int stone, int slot);
  void Solve() { slots_ = SOLVED; }
  void Reset() { slots_ = START; }

 private:
  Arrangement slots_ = START;
};

}  // namespace game::level3
