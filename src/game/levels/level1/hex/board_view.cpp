#include "game/levels/level1/hex/board_view.h"

#include "engine/pointer.h"
#include "engine/random.h"
#include "game/levels/common/audio.h"
#include "game/levels/common/cursor.h"

namespace game::level1 {
namespace {

// Smaller than a cell, so that a stroke can pass between two cells without entering a third.
constexpr Rect CELL_AREA = Rect::Centered({30, 30});
constexpr int STEP_SOUNDS = 8;

}  // namespace

void BoardView::Init(Callback traced) {
  traced_ = std::move(traced);
  CreateCells();
  for (int stage = 1; stage <= PATH_STAGES; ++stage) DrawFigure(stage);
  Pen().On(Event::DROP, [this] { DropPen(); });
}

void BoardView::CreateCells() {
  for (const Cell cell : BoardCells()) {
    const Object sprite = Draw(Named("obj", "cells"), CellObject(cell).Name(), "cell", cell.Center());
    sprite.SetInputRect(CELL_AREA)
        .OnPress([this, cell] { BeginStroke(cell); })
        .On(Event::DRAG_ENTER, [this, cell] { ToCell(cell); });
    level.cursor.ShowOnHover(sprite, CURSOR_HAND);
  }
}

// A small copy of the board, whose holes show where the figure lies.
void BoardView::DrawFigure(int stage) const {
  const PathStage path = GetPathStage(stage);
  const Object card = Named("obj", Format("paint{}", stage));
  for (const Cell cell : BoardCells()) {
    const char* layer = Holds(path.holes, cell)    ? "ink_hole"
                        : Holds(path.figure, cell) ? "ink_figure"
                                                   : "ink_cell";
    Draw(card, AtCell(card.Name(), cell), layer, cell.Center());
  }
  DrawLine(scene[card.Name() + "_line"], path.figure);
}

void BoardView::DrawLine(const Object& group, const Cells& path) const {
  for (std::size_t i = 1; i < path.size(); ++i) {
    const Vec2 step = StepOffset(path[i] - path[i - 1]);
    Draw(group, Format("{}_line_{}", group.Name(), i), "line", path[i].Center() - step / 2)
        .SetAngle(std::atan2(step.x, step.y));
  }
  for (const Cell cell : Corners(path))
    Draw(group, AtCell(group.Name() + "_point", cell), "point", cell.Center());
}

void BoardView::Show(const HexGame& game) {
  figure_ = game.Packing() ? Cells{} : GetPathStage(game.Stage()).figure;
  for (const Cell cell : BoardCells()) {
    const bool open = !game.Blocked(cell);
    CellObject(cell).SetRes(Picture(open ? "cell" : "cell_empty")).SetInput(open && !game.Packing());
  }
  Named("obj", "paints").SetVisible(!game.Packing());
  for (int stage = 1; stage <= PATH_STAGES; ++stage) {
    Named("obj", Format("paint{}", stage)).SetVisible(stage == game.Stage());
  }
  stroke_ = {};
  ShowStroke();
}

void BoardView::BeginStroke(Cell cell) {
  stroke_ = {};
  last_clicked_ = cell;
  level.engine.pointer.StartDrag(Pen().Name());
  ToCell(cell);
}

void BoardView::ToCell(Cell cell) {
  // The pet and the items of the inventory are carried over the cells too.
  if (level.engine.pointer.Dragged() != Pen().Name() || !stroke_.Enter(cell)) return;
  level.audio.PlaySfx(Format("aud_blue_slot_{}", level.engine.random.Int(1, STEP_SOUNDS)));
  ShowStroke();
  if (stroke_.Covers(figure_)) level.engine.pointer.EndDrag();
}

void BoardView::DropPen() {
  if (stroke_.Covers(figure_)) return traced_();  // it shines on while the board fades

  // Somebody who clicks along the line is not done yet. A second click on its end, or one elsewhere, is.
  engine::Pointer& pointer = level.engine.pointer;
  const Cell end = stroke_.Path().back();
  const bool clicked_end = pointer.Down() && pointer.Hovered() == CellObject(end).Name();
  if (clicked_end && std::exchange(last_clicked_, end) != end) return pointer.DoNotDrop();
  stroke_ = {};
  ShowStroke();
}

void BoardView::ShowStroke() const {
  Light(Named("obj", "lights"), stroke_.Path());
  Clear(Named("obj", "laser"));
  DrawLine(Named("obj", "laser"), stroke_.Path());
}

}  // namespace game::level1
