// The rules of a swap puzzle: as many slots as pieces, one piece in each, and solved with every piece in the
// slot of its own number. Pieces and slots count from 1.
#pragma once

#include <vector>

#include "engine/value.h"

namespace game {

class Arrangement {
 public:
  // The slot of each piece.
  explicit Arrangement(std::vector<int> slots) : slots_(std::move(slots)) {}

  // Anything but an unsolved arrangement of the same pieces reads as `start`: a solved one is never saved.
  static Arrangement Read(const engine::Value& saved, const Arrangement& start);
  engine::Value Write() const;

  int Size() const { return static_cast<int>(slots_.size()); }
  int SlotOf(int piece) const { return slots_[piece - 1]; }
  int PieceIn(int slot) const;
  void Swap(int piece, int other);
  bool Solved() const;

 private:
  std::vector<int> slots_;
};

}  // namespace game
