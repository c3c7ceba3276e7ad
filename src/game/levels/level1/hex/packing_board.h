// The rules of a packing stage: pieces that never turn must fill the inner cells of the board.
#pragma once

#include <optional>
#include <vector>

#include "game/levels/level1/hex/hex_stages.h"

namespace game::level1 {

// Pieces are numbered from 1.
class PackingBoard {
 public:
  PackingBoard() = default;
  explicit PackingBoard(std::vector<Shape> pieces) : pieces_(std::move(pieces)), anchors_(pieces_.size()) {}

  int PieceCount() const { return static_cast<int>(pieces_.size()); }
  std::optional<Cell> Anchor(int piece) const { return anchors_.at(piece - 1); }  // absent at home
  std::optional<int> PieceOn(Cell cell) const;
  Cells CellsUnder(int piece, Cell anchor) const;

  // A piece is never in its own way.
  bool Fits(int piece, Cell anchor) const;
  // One that does not fit goes home, also from a place on the board.
  bool Put(int piece, Cell anchor);
  void Lift(int piece) { anchors_.at(piece - 1).reset(); }
  bool Full() const;
  // An empty cell that none of the pieces still at home can cover, wherever it were put: with such a cell
  // the board cannot be filled until a piece on it moves.
  std::optional<Cell> Stranded() const;
  // A walled-in pocket of empty cells that no set of the pieces still at home has the size to fill, or none.
  std::optional<Cells> ShutIn() const;
  // Whether the pieces still at home can still fill every empty cell between them, with the pieces on the
  // board where they lie. A question too long to settle within its budget counts as yes.
  bool CanFill() const;

 private:
  std::vector<Shape> pieces_;
  std::vector<std::optional<Cell>> anchors_;
};

}  // namespace game::level1
