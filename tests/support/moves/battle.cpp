// The battle with the lich: a polygon left selected is let go first; then the first polygon out of place
// changes with the one on its place; on the second round, a polygon that stands home but askew is selected
// and turned until it stands upright. The record holds the board after each move.
#include <cmath>
#include <numbers>

#include "engine/format.h"
#include "support/moves.h"

namespace play {
namespace {

constexpr int PLACES = 6;

std::string Polygon(int level, int place) {
  return engine::Format("spr_privateroom_mg_level{}_polygon_{}", level, place);
}

int Sixths(double radians) {
  return static_cast<int>(std::lround(radians / (std::numbers::pi / 3))) % PLACES;
}

// A polygon that some other hand selected is let go first, or the next press would swap it.
void LetGo(Player& player, int level) {
  for (int place = 1; place <= PLACES; ++place) {
    const std::string glow = Polygon(level, place) + "_focus";
    if (player.Drive().Object(glow).Get("alpha").Number().value_or(0) < 0.5) continue;
    player.Click(Polygon(level, place));
    player.WaitUntilFree();
  }
}

void NextMove(Player& player, const std::string&) {
  const Value record = player.Record("win_battle");
  const int level = record.Get("level").Int().value_or(1);
  LetGo(player, level);
  std::vector<int> shapes;
  for (int place = 1; place <= PLACES; ++place)
    shapes.push_back(record.Get("state").At(place - 1).Int().value_or(place));
  for (int place = 1; place <= PLACES; ++place) {
    if (shapes[place - 1] == place) continue;
    int there = 1;
    while (shapes[there - 1] != place) ++there;
    player.Click(Polygon(level, place));
    player.WaitUntilFree();
    player.Click(Polygon(level, there));
    return;
  }
  for (int place = 1; place <= PLACES; ++place) {
    const int turns = Sixths(record.Get("ang").At(place - 1).Number().value_or(0));
    if (turns == 0) continue;
    player.Click(Polygon(level, place));
    for (int turn = turns; turn < PLACES; ++turn) {
      player.WaitUntilFree();
      player.Click("spr_privateroom_mg_btn_turn");
    }
    // Upright, it is let go, unless that was the last and the round is over.
    player.WaitUntilFree();
    if (player.CanPress(Polygon(level, place))) player.Click(Polygon(level, place));
    return;
  }
}

const Moves BATTLE("battle", NextMove);

}  // namespace
}  // namespace play
