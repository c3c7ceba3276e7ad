// The balloon's tile lock: the first press of a shortest way home from the saved board. Every shift turns
// three tiles round, so the boards that play reaches are few enough to search from the solved one.
#include <map>
#include <queue>

#include "engine/format.h"
#include "game/levels/level3/balloon_tiles.h"
#include "support/moves.h"

namespace play {
namespace {

using game::level3::BalloonTiles;

struct Shift {
  bool row;
  int n;
};

using Board = std::array<int, 9>;

Board Flat(const BalloonTiles& tiles) {
  Board flat;
  for (int i = 0; i < 9; ++i) flat[i] = tiles.At(i / 3 + 1, i % 3 + 1);
  return flat;
}

BalloonTiles Unflat(const Board& flat) {
  engine::Value mas;
  for (int row = 0; row < 3; ++row)
    mas.Append(engine::Value::ListOf(std::array{flat[3 * row], flat[3 * row + 1], flat[3 * row + 2]}));
  engine::Value record;
  record["mas"] = std::move(mas);
  return BalloonTiles::Read(record);
}

BalloonTiles Shifted(BalloonTiles tiles, Shift shift) {
  if (shift.row) {
    tiles.ShiftRow(shift.n);
  } else {
    tiles.ShiftColumn(shift.n);
  }
  return tiles;
}

// Breadth first from the board as it is: the first shift of the first way that reaches home.
Shift FirstShift(const BalloonTiles& from) {
  std::vector<Shift> shifts;
  for (int n = 1; n <= 3; ++n) shifts.push_back({true, n}), shifts.push_back({false, n});
  std::map<Board, int> first;  // the index of the shift that began the way to it
  std::queue<Board> open;
  first[Flat(from)] = -1;
  open.push(Flat(from));
  while (!open.empty()) {
    const Board board = open.front();
    open.pop();
    for (size_t s = 0; s < shifts.size(); ++s) {
      const BalloonTiles next = Shifted(Unflat(board), shifts[s]);
      const Board flat = Flat(next);
      if (first.contains(flat)) continue;
      const int began = first[board] < 0 ? static_cast<int>(s) : first[board];
      if (next.Solved()) return shifts[began];
      first[flat] = began;
      open.push(flat);
    }
  }
  return shifts.front();
}

void NextMove(Player& player, const std::string& word) {
  const Shift shift = FirstShift(BalloonTiles::Read(player.Record("win_" + word)));
  player.Click(engine::Format("spr_{}_mmg_{}_{}", word, shift.row ? "line" : "col", shift.n));
}

const Moves AIRBALLOON("airballoon", NextMove);

}  // namespace
}  // namespace play
