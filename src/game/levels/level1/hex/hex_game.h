// How far the hex-board puzzle has come: its stage and, in a packing stage, where the pieces lie.
#pragma once

#include "engine/value.h"
#include "game/levels/level1/hex/packing_board.h"

namespace game::level1 {

class HexGame {
 public:
  static constexpr int LAST_STAGE = PATH_STAGES + PACKING_STAGES;

  // The start of a stage, from 1.
  explicit HexGame(int stage = 1);

  // An impossible stage becomes the first, and a piece that cannot lie where it was saved goes home.
  static HexGame Read(const engine::Value& saved);
  engine::Value Write() const;
  // A replay's record also lists the outer ring, and has `new_stage` in every stage.
  engine::Value WriteReplay() const;

  int Stage() const { return stage_; }
  bool Packing() const { return stage_ > PATH_STAGES; }
  int PieceSet() const { return stage_ - PATH_STAGES; }  // of a packing stage
  bool Blocked(Cell cell) const;

  PackingBoard board;  // without pieces in a path stage

 private:
  engine::Value WriteGrid() const;
  engine::Value WriteAnchors(int set) const;

  int stage_;
};

}  // namespace game::level1
