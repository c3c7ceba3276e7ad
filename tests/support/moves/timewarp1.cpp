// The climb out of the rift: the branch that holds at this level.
#include "engine/format.h"
#include "game/levels/level1/branch_climb.h"
#include "support/moves.h"

namespace play {
namespace {

void NextMove(Player& player, const std::string& word) {
  const auto climb = game::level1::BranchClimb::Read(player.Record("win_" + word).Get("level"));
  player.Click(engine::Format("srp_{}_light{}", word, climb.SoundBranch()));
}

const Moves TIMEWARP1("timewarp1", NextMove);

}  // namespace
}  // namespace play
