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
    return !Anchor(piece) &&
           std::ranges::any_of(pieces_[piece - 1], [&](Cell step) { return Fits(piece, cell - step); });
  };
  for (const Cell cell : BoardCells()) {
    if (!cell.Inner() || PieceOn(cell)) continue;
    const auto pieces = std::views::iota(1, PieceCount() + 1);
    if (std::ranges::none_of(pieces, [&](int piece) { return covers(piece, cell); })) return cell;
  }
  return {};
}

std::optional<Cells> PackingBoard::ShutIn() const {
  // The sizes that some set of the pieces at home fills exactly: true at n for n cells.
  std::vector<bool> sizes(BoardCells().size() + 1);
  sizes[0] = true;
  for (int piece = 1; piece <= PieceCount(); ++piece) {
    if (Anchor(piece)) continue;
    const std::size_t size = pieces_[piece - 1].size();
    for (std::size_t n = sizes.size() - 1; n >= size; --n) sizes[n] = sizes[n] || sizes[n - size];
  }
  Cells empty = BoardCells();
  std::erase_if(empty, [this](Cell cell) { return !cell.Inner() || PieceOn(cell); });
  while (!empty.empty()) {
    Cells pocket{empty.front()};
    std::erase(empty, empty.front());
    for (std::size_t i = 0; i < pocket.size(); ++i) {
      const Cell reached = pocket[i];
      for (auto cell = empty.begin(); cell != empty.end();) {
        if (cell->Touches(reached)) {
          pocket.push_back(*cell);
          cell = empty.erase(cell);
        } else {
          ++cell;
        }
      }
    }
    if (!sizes[pocket.size()]) return pocket;
  }
  return {};
}

}  // namespace game::level1
