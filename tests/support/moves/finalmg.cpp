// The hex board: a whole stroke, or one piece to its place, or a piece that is in the way back home.
#include "support/moves/finalmg.h"

#include "engine/pointer.h"
#include "support/moves.h"

namespace play {
namespace {

using namespace game::level1;

constexpr Vec2 OFF_THE_BOARD{280, 90};
constexpr double GLIDE_TIME = 0.6;

// The button stays down from the first cell to the last, so the figure must not be empty. The
// loop's first move goes to the cell already pressed.
void Trace(Player& player, const std::string& word, const Cells& figure) {
  drive::Driver& hand = player.Drive();
  hand.Press(CellCenter(player, word, figure.front()));
  for (const Cell cell : figure) hand.Move(CellCenter(player, word, cell));
  hand.Release(CellCenter(player, word, figure.back()));
}

// Makes one drag at most, for the first piece that is not home; the next call reads the board
// again and goes on from there.
void Pack(Player& player, const std::string& word, const HexGame& game) {
  const int set = game.PieceSet();
  for (int piece = 1; piece <= game.board.PieceCount(); ++piece) {
    const Cell goal = SolutionCell(set, piece);
    if (game.board.Anchor(piece) == goal) continue;
    for (const Cell cell : game.board.CellsUnder(piece, goal)) {
      // An empty cell counts as the piece's own, so a piece that half covers its goal is not in
      // its own way.
      const int other = game.board.PieceOn(cell).value_or(piece);
      if (other != piece) return player.DragTo(PieceName(word, set, other), OFF_THE_BOARD);
    }
    return player.DragTo(PieceName(word, set, piece), CellCenter(player, word, goal));
  }
}

void NextMove(Player& player, const std::string& word) {
  if (!player.Drive().GetEngine().pointer.Dragged().empty()) {
    player.ClickAt(OFF_THE_BOARD);
  } else if (const HexGame game = SavedHexGame(player, word); game.board.Full()) {
    player.Settle();  // the closing video
  } else if (game.Packing()) {
    Pack(player, word, game);
  } else {
    Trace(player, word, GetPathStage(game.Stage()).figure);
  }
  player.Wait(GLIDE_TIME);
}

const Moves FINALMG("finalmg", NextMove);

}  // namespace

Cell SolutionCell(int set, int piece) {
  static const std::vector<std::pair<int, int>> PLACES[] = {
      {{5, 2}, {10, 4}, {7, 8}, {4, 8}, {2, 5}, {4, 5}, {6, 8}, {8, 5}, {7, 4}},
      {{7, 2}, {7, 4}, {9, 4}, {10, 6}, {7, 9}, {4, 8}, {2, 4}, {3, 3}, {6, 5}, {6, 7}}};
  // Sets and pieces count from 1: piece 4 of set 2 lies in row 10, place 6. The set must be 1 or
  // 2; a piece beyond the set's nine or ten makes at() throw.
  const auto [row, place] = PLACES[set - 1].at(piece - 1);
  return Cell::AtPlace(row, place);
}

}  // namespace play
