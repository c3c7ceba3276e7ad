#include "game/levels/level1/hex/board_view.h"

#include "engine/pointer.h"
#include "engine/random.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"

namespace game::level1 {
namespace {

// Smaller than a cell, so that a stroke can pass between two cells without entering a third.
constexpr Rect CELL_AREA = Rect::Centered({30, 30});
constexpr int STEP_SOUNDS = 8;
// Pointed at, the scroll grows towards the board from its top left corner, so that the rune reads.
constexpr double UNROLLED = 1.35;
constexpr Vec2 SCROLL_CORNER{-120, -158};  // from its middle

}  // namespace

void BoardView::Init(Callback traced) {
  traced_ = std::move(traced);
  for (const Cell cell : BoardCells())
    Draw(Obj("obj_finalmg_cells"), CellObject(cell).Name(), "cell", cell.Center());
  for (int stage = 1; stage <= PATH_STAGES; ++stage) DrawFigure(stage);
  Pen().On(Event::DROP, [this] { DropPen(); });
  scroll_home_ = Obj("obj_finalmg_paints")->pos;
  Obj("spr_finalmg_scroll").OnHover([this] { Unroll(true); }, [this] { Unroll(false); });
}

// Over the board while it is large, and under the pointer still, as it grows away from its corner.
void BoardView::Unroll(bool at) const {
  const Object paints = Obj("obj_finalmg_paints");
  const double scale = at && !Drawing() ? UNROLLED : 1;
  if (scale > 1) paints.AttachTo(paints.Parent());
  paints.SetScale(scale).SetPos(scroll_home_ + SCROLL_CORNER * (1 - scale));
}

void BoardView::BindCell(Cell cell, bool traceable) {
  const Object sprite = CellObject(cell).SetInputRect(CELL_AREA);
  if (traceable) {
    sprite.OnPress([this, cell] { BeginStroke(cell); }).On(Event::DRAG_ENTER, [this, cell] { ToCell(cell); });
    level.cursor.ShowOnHover(sprite, CURSOR_HAND);
  } else {
    for (const Event event : {Event::PRESS, Event::DRAG_ENTER, Event::ENTER, Event::LEAVE})
      sprite.On(event, {});
  }
}

// A small copy of the board, whose holes show where the figure lies.
void BoardView::DrawFigure(int stage) const {
  const PathStage path = GetPathStage(stage);
  const Object card = Obj("obj_finalmg_paint{}", stage);
  for (const Cell cell : BoardCells()) {
    const char* layer = Holds(path.holes, cell)    ? "ink_hole"
                        : Holds(path.figure, cell) ? "ink_figure"
                                                   : "ink_cell";
    Draw(card, AtCell(card.Name(), cell), layer, cell.Center());
  }
  DrawLine(scene[card.Name() + "_line"], Own("spr_finalmg_paint{}", stage), path.figure);
  Draw(card, card.Name() + "_start", "ink_start", path.figure.front().Center()).SetDepth(2);
}

void BoardView::DrawLine(const Object& group, const std::string& stem, const Cells& path) const {
  for (std::size_t i = 1; i < path.size(); ++i) {
    const Vec2 step = StepOffset(path[i] - path[i - 1]);
    Draw(group, Format("{}_line_{}", stem, i + 1), "line", path[i].Center() - step / 2)
        .SetAngle(std::atan2(step.x, step.y));
  }
  for (const Cell cell : Corners(path)) Draw(group, AtCell(stem + "_point", cell), "point", cell.Center());
}

void BoardView::Show(const HexGame& game) {
  figure_ = game.Packing() ? Cells{} : GetPathStage(game.Stage()).figure;
  for (const Cell cell : BoardCells()) {
    const bool open = !game.Blocked(cell);
    CellObject(cell).SetRes(Picture(open ? "cell" : "cell_empty")).SetInput(open);
    BindCell(cell, !game.Packing());
  }
  Obj("obj_finalmg_paints").SetVisible(!game.Packing());
  Obj("spr_finalmg_scroll").SetInput(!game.Packing());  // put away, it would take the presses on the trays
  for (int stage = 1; stage <= PATH_STAGES; ++stage) {
    Obj("obj_finalmg_paint{}", stage).SetVisible(stage == game.Stage());
  }
  stroke_ = {};
  ShowStroke();
}

void BoardView::BeginStroke(Cell cell) {
  stroke_ = {};
  level.engine.pointer.StartDrag(Pen().Name());
  level.engine.pointer.AtRelease([this] {
    if (Drawing()) level.engine.pointer.EndDrag();  // a mere click would leave the pen in the hand
  });
  ToCell(cell);
}

bool BoardView::Drawing() const { return level.engine.pointer.Dragged() == Pen().Name(); }

void BoardView::ToCell(Cell cell) {
  // The pet and the items of the inventory are carried over the cells too.
  if (!Drawing() || !stroke_.Enter(cell)) return;
  level.audio.PlaySfx(Format("aud_blue_slot_{}", level.engine.random.Int(1, STEP_SOUNDS)));
  ShowStroke();
  if (stroke_.Covers(figure_)) level.engine.pointer.EndDrag();
}

void BoardView::DropPen() {
  if (stroke_.Covers(figure_)) return traced_();  // it shines on while the board fades
  stroke_ = {};
  ShowStroke();
}

void BoardView::ShowStroke() const {
  const Object laser = Obj("obj_finalmg_laser");
  Light(stroke_.Path());
  Clear(laser);
  DrawLine(laser, Own("spr_finalmg"), stroke_.Path());
}

}  // namespace game::level1
