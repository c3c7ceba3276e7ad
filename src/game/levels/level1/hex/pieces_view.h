// The pieces of the packing stages: small at home beside the board, full size in the hand and on the board.
#pragma once

#include <map>
#include <optional>

#include "game/levels/level1/hex/hex_game.h"
#include "game/levels/level1/hex/hex_view.h"

namespace game::level1 {

// A move changes the game at the drop. The glide that follows is only its picture.
class PiecesView : public HexView {
 public:
  PiecesView(Level& level, const OwnNames& names, HexGame& game) : HexView(level, names), game_(game) {}

  void Init(Callback dropped, Callback landed);
  // Puts every piece where the game has it, at once. No glide ends after this.
  void Show() const;

 private:
  void BuildPiece(int set, int number, const Shape& shape);
  void PickUp(int number);
  void Look(int number, bool at);  // the pointer comes onto the piece, or leaves it
  void ShowLanding(int number) const;
  // Rims the cells that the piece would take at this anchor, over the piece, and crosses those in its way.
  void Outline(int number, Cell anchor) const;
  void ClearOutline() const;
  void Drop(int number);

  std::optional<Cell> CellUnder(int number) const;
  void ShowLeft() const;  // how many cells are still to fill
  Vec2 RestingPos(int number) const;
  double RestingScale(int number) const;
  Object Piece(int set, int number) const { return Obj("spr_finalmg_puzzle{}_{}", set, number); }
  Object Piece(int number) const { return Piece(game_.PieceSet(), number); }
  Object Tiles(const Object& piece) const { return scene[piece.Name() + "_tiles"]; }
  Object Landing() const { return Obj("obj_finalmg_landing"); }

  HexGame& game_;
  Callback dropped_;
  Callback landed_;
  std::map<std::string, Vec2> homes_;
  std::optional<int> carried_;
};

}  // namespace game::level1
