#include "game/levels/level1/hex/packing_board.h"

#include <algorithm>
#include <ranges>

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

std::optional<Cell> PackingBoard::Stranded() const {
  const auto covers = [this](int piece, Cell cell) {
    return !Anchor(piece) && std::ranges::any_of(pieces_[piece - 1], [&](Cell step) {
      return Fits(piece, cell - step);
    });
  };
  for (const Cell cell : BoardCells()) {
    if (!cell.Inner() || PieceOn(cell)) continue;
    const auto pieces = std::views::iota(1, PieceCount() + 1);
    if (std::ranges::none_of(pieces, [&](int piece) { return covers(piece, cell); })) return cell;
  }
  return {};
}

}  // namespace game::level1
