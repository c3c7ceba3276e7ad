// The chest of coins: the twin of the coin that glows, or else the first coin left, and at the end the coin
// with a hole. Each move waits for the glows to settle, so that it reads the chest as it stands.
#include "engine/format.h"
#include "support/moves.h"

namespace play {
namespace {

constexpr int PAIRS = 12;
constexpr double GLOW = 0.35;

void NextMove(Player& player, const std::string& word) {
  const auto coin = [&word](int pair, int side) {
    return engine::Format("spr_{}_coin_{}_{}", word, pair, side);
  };
  const std::string holed = engine::Format("spr_{}_coinwithhole", word);
  std::string first_left;
  for (int pair = 1; pair <= PAIRS; ++pair) {
    for (const int side : {1, 2}) {
      if (!player.CanPress(coin(pair, side))) continue;
      if (first_left.empty()) first_left = coin(pair, side);
      const double glow =
          player.Drive().Object(coin(pair, side) + "_light").Get("alpha").Number().value_or(0);
      if (glow > 0.5 && player.CanPress(coin(pair, 3 - side))) {
        player.Click(coin(pair, 3 - side));
        return player.Wait(GLOW);
      }
    }
  }
  if (first_left.empty() && player.CanPress(holed)) return player.Click(holed);
  if (!first_left.empty()) player.Click(first_left);
  player.Wait(GLOW);
}

const Moves CHESTHOS3("chesthos3", NextMove);

}  // namespace
}  // namespace play
