// The carriage: lifts the partner of the open pick, or else any cover that is left.
#include "engine/format.h"
#include "support/moves.h"

namespace play {
namespace {

void NextMove(Player& player, const std::string& word) {
  const std::string chosen = player.Record("win_" + word).Get("choose").Text().value_or("");
  if (chosen.empty()) return FollowTaskHint(player, word);
  const std::string cover = engine::Format("spr_{}_overlap_{}_", word, chosen);
  player.Click(cover + (player.CanPress(cover + "1") ? "1" : "2"));
}

const Moves CARTHOS("carthos", NextMove);

}  // namespace
}  // namespace play
