// The lock of the griffin's cage: the button whose turn it is, and at last the handle.
#include "engine/format.h"
#include "game/levels/level1/cage_lock.h"
#include "support/moves.h"

namespace play {
namespace {

void NextMove(Player& player, const std::string&) {
  const auto button = game::level1::CageLock::Read(player.Record("win_cage").Get("save")).Next();
  player.Click(button ? engine::Format("spr_cage_detail{}", *button) : "spr_cage_handl");
}

const Moves CAGE("cage", NextMove);

}  // namespace
}  // namespace play
