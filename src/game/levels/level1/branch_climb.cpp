/*
 * Holds the whole climb as one number, the level, which stands one past LEVELS once solved.
 */
#include "game/levels/level1/branch_climb.h"

#include <array>

namespace game::level1 {
namespace {

constexpr std::array<int, BranchClimb::LEVELS> WIN_BRANCHS{3, 4};

}  // namespace

BranchClimb BranchClimb::Read(const engine::Value& saved) {
  BranchClimb climb;
  climb.level_ = saved.Int(1, LEVELS).value_or(1);
  return climb;
}

// Needs an unsolved climb: past LEVELS, `at` throws.
int BranchClimb::SoundBranch() const { return WIN_BRANCHS.at(level_ - 1); }

// From level 1, branch 3 leads to 2, and there branch 4 leads to 3, which is solved.
void BranchClimb::Grab(int branch) { level_ = branch == SoundBranch() ? level_ + 1 : 1; }

}  // namespace game::level1
