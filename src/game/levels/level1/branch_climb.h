// The rules of the climb out of the rift: at each level one branch holds, and any other drops the climber
// back to the bottom.
#pragma once

#include "engine/value.h"

namespace game::level1 {

class BranchClimb {
 public:
  static constexpr int LEVELS = 2;
  static constexpr int BRANCHES = 6;

  // An impossible level becomes the first.
  static BranchClimb Read(const engine::Value& saved);
  engine::Value Write() const { return level_; }

  int CurrentLevel() const { return level_; }  // from 1
  int SoundBranch() const;                     // of this level, from 1
  bool Solved() const { return level_ > LEVELS; }

  void Grab(int branch);

 private:
  int level_ = 1;
};

}  // namespace game::level1
