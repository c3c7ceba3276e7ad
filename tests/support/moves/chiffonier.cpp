// The chiffonier's dials: the dial that the dragonfly faces, until it joins up. Each press turns it, so it
// locks within three, and the dragonfly flies on.
#include "engine/format.h"
#include "game/levels/level2/dial_path.h"
#include "support/moves.h"

namespace play {
namespace {

void NextMove(Player& player, const std::string& word) {
  const auto path = game::level2::DialPath::Read(player.Record("win_" + word));
  player.Click(engine::Format("spr_{}_box_button{}", word, path.Dragonfly() + 1));
}

const Moves CHIFFONIER("chiffonier", NextMove);

}  // namespace
}  // namespace play
