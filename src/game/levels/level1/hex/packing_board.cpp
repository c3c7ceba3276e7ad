/*
 * Keeps only the anchor of each piece and works out from it which cells are covered, so moving a
 * piece means changing one anchor. Fits and Put guard the rules of placing. Stranded, ShutIn and
 * CanFill look ahead without changing the board: the first two are quick tests that can miss a
 * dead end, the last a search through real placements.
 */
#include "game/levels/level1/hex/packing_board.h"

#include <algorithm>
#include <array>
#include <ranges>
#include <utility>

namespace game::level1 {
namespace {

constexpr int FILL_BUDGET = 200000;  // pieces tried before the answer is left at "perhaps"

}  // namespace

std::optional<int> PackingBoard::PieceOn(Cell cell) const {
  for (int piece = 1; piece <= PieceCount(); ++piece) {
    // With the anchor at {4, 5}, the cell {5, 5} is the step {1, 0}, and is covered if the shape
    // holds that step.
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
    // An empty cell counts as the piece's own, so only another piece or a cell that is not inner
    // stands in the way.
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
    // Each step of the shape is tried as the one that lands on the cell, which puts the anchor at
    // cell - step. Pieces are tried one at a time, so two that need the same cells both count.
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
    // Going down from the top uses each piece once at most. Going up, a single piece of 3 would
    // mark 3 and then, from that, 6 as well.
    for (std::size_t n = sizes.size() - 1; n >= size; --n) sizes[n] = sizes[n] || sizes[n - size];
  }
  Cells empty = BoardCells();
  std::erase_if(empty, [this](Cell cell) { return !cell.Inner() || PieceOn(cell); });
  while (!empty.empty()) {
    Cells pocket{empty.front()};
    std::erase(empty, empty.front());
    // The pocket grows while it is walked, until no empty cell touches any cell in it.
    for (std::size_t i = 0; i < pocket.size(); ++i) {
      // A copy, since push_back may move the pocket's cells in memory.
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
    // Only the size is tested: pieces of 3 and 4 allow pockets of 3, 4 or 7 cells, whatever their
    // outline, and fail one of 5.
    if (!sizes[pocket.size()]) return pocket;
  }
  return {};
}

// The first empty cell, row by row, must be covered by one of the pieces at home, by one of its own cells:
// each way is tried in turn, and the rest of the board after it.
bool PackingBoard::CanFill() const {
  // The search marks this grid instead of moving pieces, which saves asking PieceOn for every cell
  // and leaves the board as it was.
  std::array<std::array<bool, HEX_ROWS + 1>, HEX_ROWS + 1> taken{};
  for (int piece = 1; piece <= PieceCount(); ++piece) {
    if (!Anchor(piece)) continue;
    for (const Cell cell : CellsUnder(piece, *Anchor(piece))) taken[cell.row][cell.column] = true;
  }
  // Inner must be asked first: a cell off the board could index outside the grid.
  const auto free = [&](Cell cell) { return cell.Inner() && !taken[cell.row][cell.column]; };
  std::vector<int> home;
  for (int piece = 1; piece <= PieceCount(); ++piece) {
    if (!Anchor(piece)) home.push_back(piece);
  }
  const Cells cells = BoardCells();
  int budget = FILL_BUDGET;
  const auto fill = [&](const auto& self) -> bool {
    const auto first = std::ranges::find_if(cells, free);
    if (first == cells.end()) return true;
    for (int& piece : home) {
      if (piece == 0) continue;
      for (const Cell step : pieces_[piece - 1]) {
        // One budget serves the whole search, and running out returns true through every level
        // above.
        if (--budget < 0) return true;
        const Cells under = CellsUnder(piece, *first - step);
        if (!std::ranges::all_of(under, free)) continue;
        for (const Cell cell : under) taken[cell.row][cell.column] = true;
        // The 0 marks the piece as used for the deeper calls; it is put back before the next step
        // is tried.
        const int placed = std::exchange(piece, 0);
        const bool filled = self(self);
        piece = placed;
        for (const Cell cell : under) taken[cell.row][cell.column] = false;
        if (filled) return true;
      }
    }
    // No other empty cell need be tried: this one has to be covered in any full board, and nothing
    // left can do it.
    return false;
  };
  return fill(fill);
}

}  // namespace game::level1
