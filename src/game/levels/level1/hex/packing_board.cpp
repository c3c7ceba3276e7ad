#include "game/levels/level1/hex/packing_board.h"

#include <algorithm>

namespace game::level1 {

std::optional<int> PackingBoard::PieceOn(Cell cell) const {
  for (int piece = 1; piece <= PieceCount(); ++piece) {
    if (Anchor(piece) && Holds(pieces_[piece - 1], cell - *Anchor(piece))) return piece;
  }
  return {};
}

Cells PackingBoard::CellsUnder(int piece, Cell anchor) const {
  Cells cells = pieces_.at(piece - 1);
  for (Cell& cell : cells) cell = cell + anchor;
  return cells;
}

bool PackingBoard::Fits(int piece, Cell anchor) const {
  return std::ranges::all_of(CellsUnder(piece, anchor), [&](Cell cell) {
    return cell.Inner() && PieceOn(cell).value_or(piece) == piece;
  });
}

bool PackingBoard::Put(int piece, Cell anchor) {
  Lift(piece);
  if (!Fits(piece, anchor)) return false;
  anchors_[piece - 1] = anchor;
  return true;
}

bool PackingBoard::Full() const {
  return std::ranges::all_of(BoardCells(), [this](Cell cell) { return !cell.Inner() || PieceOn(cell); });
}

}  // namespace game::level1
