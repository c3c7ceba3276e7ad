/*
 * Finds where a press would land on a named scene object, and turns an object's properties into a
 * table. FindPressPoint first makes sure that the object is in the tree and that input is on all
 * the way up, then has Search try points with the scene's own Pick. A group with no area of its
 * own passes the question to its children. DescribeObject uses the same notion of area for the
 * object's center.
 */
#include "drive/probe.h"

#include <algorithm>

#include "desktop/drawing/viewport.h"
#include "engine/engine.h"
#include "engine/format.h"
#include "engine/pointer.h"
#include "engine/scene.h"

namespace drive {
namespace {

using engine::Rect;
using engine::Value;
using engine::Vec2;

// Points a side. The finer grids are tried only when the coarser ones find nothing.
constexpr int SEARCH_GRIDS[] = {1, 3, 9, 27, 81};

// Bounds without width or height count as no area, so that FindPressPoint goes on to the children
// instead of searching an empty rectangle.
std::optional<Rect> OwnArea(const engine::Object& object) {
  const auto bounds = object.ScreenBounds();
  return bounds && bounds->w > 0 && bounds->h > 0 ? bounds : std::nullopt;
}

// Climbs the parents until an empty name ends the chain. One ancestor with input off is enough to
// close off everything below it.
bool InputReaches(engine::Scene& scene, const std::string& name) {
  return name.empty() || (scene[name]->input && InputReaches(scene, scene[name].Parent()));
}

// Cuts the area to the visible field first, so that a point off the screen is not offered even
// where the object extends past the edge.
std::optional<Vec2> Search(engine::Engine& engine, const std::string& name, const Rect& area) {
  const Rect screen = desktop::VisibleField(engine.Width());
  const Vec2 from{std::max(area.x, screen.x), std::max(area.y, screen.y)};
  const Vec2 size =
      Vec2{std::min(area.x + area.w, screen.x + screen.w), std::min(area.y + area.h, screen.y + screen.h)} -
      from;
  if (size.x <= 0 || size.y <= 0) return std::nullopt;
  // Pick is told what the pointer is dragging, so the answer holds for the drag as it stands now.
  const std::string carried = engine.pointer.Dragged();
  for (const int side : SEARCH_GRIDS) {
    for (int cell = 0; cell < side * side; ++cell) {
      // Tries the middle of each cell. With side 3 and a size of 90 by 60, cell 5 is column 2, row
      // 1, which lies 75 right and 30 down from the corner. `cell / side` has to stay a
      // whole-number division, as it gives the row.
      const Vec2 point = from + Vec2{(cell % side + 0.5) * size.x, (cell / side + 0.5) * size.y} / side;
      if (engine.scene.Pick(point, carried) == name) return point;
    }
  }
  // An object that is covered, or that shows only through gaps finer than the 81 by 81 grid, can
  // end here.
  return std::nullopt;
}

Value DescribeRect(const std::optional<Rect>& rect) {
  return rect ? Value(Value::List{rect->x, rect->y, rect->w, rect->h}) : Value();
}

}  // namespace

std::optional<Vec2> FindPressPoint(engine::Engine& engine, const std::string& name) {
  const engine::Object object = engine.scene[name];
  if (!object.InTree() || !InputReaches(engine.scene, name)) return std::nullopt;
  if (const auto area = OwnArea(object)) return Search(engine, name, *area);
  // Depth first, in the order of Children; the first child that yields a point wins.
  for (const std::string& child : object.Children()) {
    if (const auto point = FindPressPoint(engine, child)) return point;
  }
  return std::nullopt;
}

Value DescribePoint(std::optional<Vec2> point) {
  return point ? Value(Value::List{point->x, point->y}) : Value();
}

Value DescribeObject(engine::Engine& engine, const std::string& name) {
  const engine::Object object = engine.scene[name];
  const auto properties = object.Snapshot();
  if (!properties) return {};
  const engine::Properties& p = *properties;
  // Not cut to the screen, so "center" may lie outside it or under another object, unlike a point
  // from FindPressPoint. An object without an area gives its screen position instead.
  const auto area = OwnArea(object);
  Value table = Value::Table{
      {"name", name},
      {"parent", object.Parent()},
      {"children", Value::ListOf(object.Children())},
      {"center", DescribePoint(area ? area->Center() : object.ScreenPos())},
      {"visible", p.visible},
      {"input", p.input},
      {"active", p.active},
      {"pos_x", p.pos.x},
      {"pos_y", p.pos.y},
      {"depth", p.depth},
      {"scale_x", p.scale.x},
      {"scale_y", p.scale.y},
      {"angle", p.angle},
      {"alpha", p.alpha},
      {"tint", Value::List{p.tint.r, p.tint.g, p.tint.b}},
      {"res", p.res},
      {"draw_width", object.DrawnSize().x},
      {"draw_height", object.DrawnSize().y},
      {"crop", DescribeRect(p.crop)},
      {"input_rect", DescribeRect(p.input_rect)},
      {"draggable", p.draggable},
      {"text", p.lettering->text},
      {"shown_text", object.ShownText()},
      {"playing", p.playing},
      {"time", p.time},
      {"frame", p.frame},
      {"sequence", p.sequence},
  };
  // The parameters are numbered from zero: two of them become "param0" and "param1".
  for (int index = 0; const std::string& param : p.lettering->params)
    table[engine::Format("param{}", index++)] = param;
  return table;
}

}  // namespace drive
