// The tower: the largest chip that is not on the third post must go there, and first every smaller chip out
// of its way, onto the post that neither of them is on.
#include <optional>
#include <utility>

#include "engine/format.h"
#include "game/levels/levelext/tower_board.h"
#include "support/moves.h"

namespace play {
namespace {

using game::levelext::TowerBoard;

std::optional<std::pair<int, int>> FirstMove(const TowerBoard& board, int chip, int post) {
  if (chip > TowerBoard::CHIPS) return {};
  if (board.PostOf(chip) == post) return FirstMove(board, chip + 1, post);
  const int other = 6 - board.PostOf(chip) - post;
  if (auto before = FirstMove(board, chip + 1, other)) return before;
  return std::pair{chip, post};
}

void NextMove(Player& player, const std::string& word) {
  const std::string win = "win_" + word;
  if (player.Done(win)) return player.Settle();
  const TowerBoard board = TowerBoard::Read(player.Record(win).Get("state"));
  const auto move = FirstMove(board, 1, TowerBoard::POSTS);
  if (!move) return player.Settle();
  const auto [chip, post] = *move;
  // A chip on its way takes no press until it lands. The board is saved as each move starts, but not the last
  // one: while the chips that make it whole are still on their way, the saved board is a move behind, and the
  // door falls instead of the chip taking a press.
  const std::string name = engine::Format("spr_{}_chip_{}", word, chip);
  player.Await([&] { return player.Done(win) || player.CanPress(name); }, 6);
  if (player.Done(win)) return player.Settle();
  if (player.Drive().Object(engine::Format("spr_{}_chip_{}_focus", word, chip)).Get("alpha").Number() != 1) {
    player.Click(name);
    player.Settle();
  }
  player.Click(engine::Format("obj_{}_but_{}_{}", word, chip, post));
}

const Moves ROOTROOM("rootroom", NextMove);

}  // namespace
}  // namespace play
