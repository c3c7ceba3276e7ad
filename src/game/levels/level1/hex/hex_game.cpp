/*
 * Turns the state of the game into a saved value and back. The stage comes first, as it decides
 * which pieces the board has; Read then puts them one by one. Write gives a path stage nothing but
 * its number, and WriteReplay adds to what Write made.
 */
#include "game/levels/level1/hex/hex_game.h"

namespace game::level1 {
namespace {

using engine::Value;

constexpr int FREE_CELL = 0;
constexpr int RING_CELL = 15;

Value WriteCell(Cell cell) { return Value::List{cell.row, cell.Place()}; }

}  // namespace

HexGame::HexGame(int stage) : stage_(stage) {
  if (Packing()) board = PackingBoard(GetPieces(PieceSet()));
}

bool HexGame::Blocked(Cell cell) const {
  return Packing() ? !cell.Inner() : Holds(GetPathStage(stage_).holes, cell);
}

// The grid follows from the anchors, so the two can never disagree.
HexGame HexGame::Read(const Value& saved) {
  HexGame game(saved.Get("state").Int(1, LAST_STAGE).value_or(1));
  // A path stage has no pieces, so the loop ends at once, and PieceSet, 0 or less there, never
  // serves as an index.
  for (int piece = 1; piece <= game.board.PieceCount(); ++piece) {
    const auto place = saved.Get("piecesPos").At(game.PieceSet() - 1).At(piece - 1).Ints(1, HEX_ROWS);
    // Of two pieces saved over each other the lower number keeps its place, as it is put first.
    if (place && place->size() == 2) game.board.Put(piece, Cell::AtPlace(place->front(), place->back()));
  }
  return game;
}

Value HexGame::Write() const {
  Value saved = Value::Table{{"state", stage_}};
  if (!Packing()) return saved;
  saved["new_stage"] = true;
  saved["mas_cells"] = WriteGrid();
  for (int set = 1; set <= PACKING_STAGES; ++set) saved["piecesPos"].Append(WriteAnchors(set));
  return saved;
}

Value HexGame::WriteReplay() const {
  Value saved = Write();
  saved["new_stage"] = Packing();
  if (!Packing()) return saved;
  for (const Cell cell : OuterRing()) saved["emptyCell"].Append(WriteCell(cell));
  return saved;
}

Value HexGame::WriteGrid() const {
  Value::List rows(HEX_ROWS);
  for (const Cell cell : BoardCells()) {
    // BoardCells walks each row from its first cell, so appending is enough to set every value at
    // its cell's place.
    rows[cell.row - 1].Append(cell.Inner() ? board.PieceOn(cell).value_or(FREE_CELL) : RING_CELL);
  }
  return rows;
}

// A piece at home is written as the cell 0, 0.
Value HexGame::WriteAnchors(int set) const {
  // Read finds a set by its index, so both are written; in stage 4, set 1 comes out all at home.
  const PackingBoard pieces = set == PieceSet() ? board : PackingBoard(GetPieces(set));
  Value anchors;
  for (int piece = 1; piece <= pieces.PieceCount(); ++piece) {
    anchors.Append(WriteCell(pieces.Anchor(piece).value_or(Cell{})));
  }
  return anchors;
}

}  // namespace game::level1
