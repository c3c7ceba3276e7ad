// The cells of the hex board and, in the path stages, the figure beside it and the stroke drawn over it.
#pragma once

#include "game/levels/level1/hex/hex_game.h"
#include "game/levels/level1/hex/hex_view.h"
#include "game/levels/level1/hex/stroke.h"

namespace game::level1 {

// A stroke is the drag of an unseen pen, and lasts while the button is held.
class BoardView : public HexView {
 public:
  using HexView::HexView;

  void Init(Callback traced);
  void Show(const HexGame& game);

 private:
  void BindCell(Cell cell, bool traceable);
  void DrawFigure(int stage) const;
  void DrawLine(const Object& group, const std::string& stem, const Cells& path) const;
  void Unroll(bool at) const;  // the pointer comes onto the scroll, or leaves it

  void BeginStroke(Cell cell);
  bool Drawing() const;
  void ToCell(Cell cell);
  void DropPen();
  void ShowStroke() const;

  Object CellObject(Cell cell) const { return scene[AtCell(Own("obj_finalmg_cell"), cell)]; }
  Object Pen() const { return Obj("obj_finalmg_drag_dummy"); }

  Callback traced_;
  Cells figure_;
  Stroke stroke_;
  Vec2 scroll_home_;
};

}  // namespace game::level1
