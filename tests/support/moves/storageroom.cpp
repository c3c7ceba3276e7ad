// The storage's tiles: the tile that belongs in the first wrong cell changes with the one lying there.
#include "engine/format.h"
#include "game/levels/level2/tile_grid.h"
#include "support/moves.h"

namespace play {
namespace {

using game::level2::TileGrid;

void NextMove(Player& player, const std::string& word) {
  const auto tile = [&word](int n) { return engine::Format("spr_{}_puzzle{}", word, n); };
  const std::string light = engine::Format("spr_{}_light", word);
  const auto under_light = [&](int n) {
    const Value a = player.Drive().Object(tile(n)), b = player.Drive().Object(light);
    return a.Get("pos_x") == b.Get("pos_x") && a.Get("pos_y") == b.Get("pos_y");
  };
  for (int n = 1; player.Sees(light) && n <= TileGrid::TILES; ++n) {
    if (under_light(n)) return player.Click(tile(n));  // lets it go
  }
  const game::Arrangement tiles = TileGrid::Read(player.Record("win_" + word).Get("state"));
  int slot = 1;
  while (tiles.PieceIn(slot) == slot) ++slot;
  player.Click(tile(slot));
  player.Click(tile(tiles.PieceIn(slot)));
}

const Moves STORAGEROOM("storageroom", NextMove);

}  // namespace
}  // namespace play
