// The cells of the hex board and, in the path stages, the figure beside it and the stroke drawn over it.
#pragma once

#include "game/levels/level1/hex/hex_game.h"
#include "game/levels/level1/hex/hex_view.h"
#include "game/levels/level1/hex/stroke.h"

namespace game::level1 {

// A stroke is drawn with the button held, or from click to click. It is the drag of an unseen pen.
class BoardView : public HexView {
 public:
  using HexView::HexView;

  void Init(Callback traced);
  void Show(const HexGame& game);

 private:
  void CreateCells();
  void DrawFigure(int stage) const;
  void DrawLine(const Object& group, const Cells& path) const;

  void BeginStroke(Cell cell);
  void ToCell(Cell cell);
  void DropPen();
  void ShowStroke() const;

  Object CellObject(Cell cell) const { return Named("obj", AtCell("cell", cell)); }
  Object Pen() const { return Named("obj", "drag_dummy"); }

  Callback traced_;
  Cells figure_;
  Stroke stroke_;
  Cell last_clicked_;
};

}  // namespace game::level1
