// Tim's room behind the field: in the story the scepter first takes the field away; then the things of the
// page shown, whichever the hint shows.
#include "engine/format.h"
#include "support/moves.h"
#include "support/story.h"

namespace play {
namespace {

void NextMove(Player& player, const std::string& word) {
  const std::string field = engine::Format("obj_{}_use_magicscepter", word);
  if (!player.CanPress(field)) return FollowTaskHint(player, word);
  ShowItem(player, "inv_magicscepter");
  player.Drag("inv_magicscepter", field);
}

const Moves FIELDREMOVAL("fieldremoval", NextMove);

}  // namespace
}  // namespace play
