// The grate's chips: the chain that does most for the quotas still open, read from the saved board, and drawn
// by pointer from chip to chip.
#include "support/moves/gratemg.h"
#include "engine/format.h"
#include "game/levels/level3/chain_board.h"
#include "support/moves.h"

namespace play {
namespace {

using game::level3::ChainBoard;
using Cell = ChainBoard::Cell;
using Chain = std::vector<Cell>;

// A winning chain is worth a flat 1000. Otherwise a chip that the quota still needs counts eleven
// and one beyond it counts one: five chips against a quota of 3 give 30 + 5 = 35, four against a
// quota of 4 give 44.
int Worth(const ChainBoard& board, const Chain& chain) {
  if (board.Wins(chain)) return 1000;
  const int colour = board.At(chain.front());
  return 10 * std::min(static_cast<int>(chain.size()), board.Quota(colour)) + static_cast<int>(chain.size());
}

// Tries every way to continue the chain, depth first, and hands `chain` back as it came. Of
// equally good chains the first found stays, since only a greater worth replaces it.
void Grow(const ChainBoard& board, Chain& chain, Chain& best) {
  if (chain.size() >= ChainBoard::SHORTEST && (best.empty() || Worth(board, chain) > Worth(board, best)))
    best = chain;
  for (const Cell next : ChainBoard::Cells()) {
    // No chip is taken twice, which also brings the recursion to an end.
    if (board.At(next) != board.At(chain.front()) || !ChainBoard::Touch(chain.back(), next) ||
        std::ranges::find(chain, next) != chain.end())
      continue;
    chain.push_back(next);
    Grow(board, chain, best);
    chain.pop_back();
  }
}

void NextMove(Player& player, const std::string& word) {
  const std::string win = "win_" + word;
  if (player.Done(win)) return player.Settle();
  engine::Random unused(1);
  const ChainBoard board = ChainBoard::Read(player.Record(win), unused);
  Chain best;
  for (const Cell start : ChainBoard::Cells()) {
    Chain chain{start};
    Grow(board, chain, best);
  }
  if (best.empty()) return player.Reset();
  DrawChain(player, word, best);
}

const Moves GRATEMG("gratemg", NextMove);

}  // namespace

void DrawChain(Player& player, const std::string& word, const std::vector<ChainBoard::Cell>& chain) {
  const auto hold = [&](Cell cell) {
    return engine::Format("obj_{}_chip_obj_{}_{}", word, cell.row, cell.column);
  };
  constexpr int STEPS = 4;
  Vec2 at = player.Center(hold(chain.front()));
  player.Drive().Move(at);
  player.Drive().Press(at);
  for (std::size_t i = 1; i < chain.size(); ++i) {
    const Vec2 next = player.Center(hold(chain[i]));
    for (int step = 1; step <= STEPS; ++step) {
      // Each leg is measured from the chip just left, so `at` changes only after the fourth step:
      // from x 100 to 140 the pointer stops at 110, 120, 130 and 140.
      player.Drive().Move(at + (next - at) * step / STEPS);
      player.Wait(0.05);
    }
    at = next;
  }
  player.Drive().Release(at);
  player.Wait(0.05);
}

}  // namespace play
