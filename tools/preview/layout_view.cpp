/*
 * Sets up chosen objects of a layout in an engine's scene, lets time pass, and renders the result
 * into a bitmap. The strings and modules are loaded first, then the requested objects are hung
 * under the level root, and after that the show, hide and play requests are applied in that order.
 * The scene is stepped forward before the draw list is taken, so the picture shows the state at
 * the requested time. Input areas, when asked for, are outlined on the finished bitmap. The engine
 * passed in keeps all these changes.
 */
#include "preview/layout_view.h"

#include <filesystem>

#include "desktop/drawing/canvas.h"
#include "desktop/drawing/renderer.h"
#include "engine/assets.h"
#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/layouts.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/strings.h"

namespace preview {
namespace {

using engine::Vec2;

// Splits at the first separator, so "a=b=c" gives "a" and "b=c". Without a separator the first
// part is the whole text and the second is empty, which callers read as "not given".
std::pair<std::string, std::string> SplitAt(const std::string& text, char separator) {
  const std::size_t at = text.find(separator);
  return {text.substr(0, at), at == std::string::npos ? "" : text.substr(at + 1)};
}

// A miss is logged but does not stop the drawing: callers go on with whatever the scene returns
// for that name.
engine::Object Find(engine::Engine& engine, const std::string& name) {
  if (!engine.scene[name].Exists()) engine.log.Miss("object", name);
  return engine.scene[name];
}

void Load(engine::Engine& engine, const LayoutView& view) {
  for (const char* table : {"assets/strings", "assets/strings_ce", "assets/strings_scr"}) {
    // A table that the assets list nothing for is skipped, so a game needs to have just some of
    // these.
    if (!engine.assets.List(table).empty()) engine.strings.Load(table);
  }
  engine::LayoutVariables variables;
  for (const std::string& variable : view.variables) variables.insert(SplitAt(variable, '='));
  engine.layouts.AcceptUnknownOperations();
  for (const std::string& module : view.modules) {
    // Modules may be given with or without a file extension, since it is dropped here. All of them
    // get the same variables.
    engine.layouts.Load(std::filesystem::path(module).replace_extension(), variables);
  }
}

// Rooms and widgets are laid out in the field; zones and dialogs around their own centre.
void Attach(engine::Engine& engine, const std::string& request, double depth) {
  const auto [name, place] = SplitAt(request, '@');
  const engine::Object object = Find(engine, name);
  object.AttachTo(engine::LEVEL_ROOT).SetDepth(depth).SetVisible(true).SetActive(true);
  // A position other than the origin counts as a sign that the layout has placed the object
  // itself.
  const bool in_field = name.starts_with("rm_") || name.starts_with("ho_") || name.starts_with("mg_") ||
                        name.starts_with("int_") || object->pos != Vec2{};
  // A place in the request wins over both rules: "lamp@120:80" goes to (120, 80). If either number
  // is absent, as in "lamp@120", std::stod throws.
  if (!place.empty()) {
    const auto [x, y] = SplitAt(place, ':');
    object.SetPos({std::stod(x), std::stod(y)});
  } else if (!in_field) {
    object.SetPos(engine::FIELD_CENTER);
  }
}

// An input rectangle comes first, then the shape, and last the drawn size moved by the draw
// offset. The result is in the object's own coordinates, and is empty if the rectangle used has no
// width or height.
std::vector<engine::Polygon> AreaOf(const engine::Object& object) {
  if (!object->input_rect && !object->shape.empty()) return object->shape;
  engine::Rect box = engine::Rect::Centered(object.DrawnSize());
  box = object->input_rect.value_or(
      engine::Rect{box.x + object->draw_offset.x, box.y + object->draw_offset.y, box.w, box.h});
  if (box.w <= 0 || box.h <= 0) return {};
  return {{{box.x, box.y}, {box.x + box.w, box.y}, {box.x + box.w, box.y + box.h}, {box.x, box.y + box.h}}};
}

void Outline(cairo_t* cr, const engine::Object& object, const engine::Transform& to_screen,
             engine::Color color) {
  const std::vector<engine::Polygon> area = AreaOf(object);
  if (area.empty()) return;
  cairo_set_source_rgb(cr, color.r, color.g, color.b);
  for (const engine::Polygon& polygon : area) {
    cairo_new_sub_path(cr);
    for (const Vec2 corner : polygon) cairo_line_to(cr, to_screen(corner).x, to_screen(corner).y);
    cairo_close_path(cr);
  }
  // The extents are taken before cairo_stroke, which clears the path. They span all the polygons,
  // so the name is written once, in the top left corner of their common box.
  double left, top, right, bottom;
  cairo_path_extents(cr, &left, &top, &right, &bottom);
  cairo_stroke(cr);
  cairo_move_to(cr, left + 2, top + 11);
  cairo_show_text(cr, object.Name().c_str());
  // Showing text leaves a current point behind it; clearing it lets the next outline start from an
  // empty path.
  cairo_new_path(cr);
}

// Green takes input now. Orange has an area, or a handler, and waits for the game to give it input.
void OutlineAreas(cairo_t* cr, engine::Scene& scene, const std::string& parent, bool parent_has_input,
                  const desktop::Viewport& viewport) {
  for (const std::string& name : scene[parent].Children()) {
    const engine::Object object = scene[name];
    // Input counts only if every ancestor has it too, so one parent without input turns all the
    // outlines below it orange.
    const bool has_input = parent_has_input && object->input;
    if (object->input || object->input_rect || !object->shape.empty() ||
        object.GetHandler(engine::Event::PRESS) || object.GetKind() == engine::Kind::GROUP) {
      Outline(cr, object, viewport.to_screen * object.ToScreen(),
              has_input ? engine::Color{0.2, 1, 0.3} : engine::Color{1, 0.6, 0.1});
    }
    // Children are visited even when their parent got no outline of its own.
    OutlineAreas(cr, scene, name, has_input, viewport);
  }
}

}  // namespace

desktop::Bitmap DrawLayout(engine::Engine& engine, const LayoutView& view) {
  Load(engine, view);
  // Depth follows the order of the list: 0, 1, 2 and so on.
  for (double depth = 0; const std::string& object : view.objects) Attach(engine, object, depth++);
  for (const std::string& name : view.shown) Find(engine, name).SetVisible(true).SetActive(true).SetAlpha(1);
  // Comes after the shown list, so a name in both ends up hidden.
  for (const std::string& name : view.hidden) Find(engine, name).SetVisible(false).SetInput(false);
  for (const std::string& request : view.played) {
    const auto [name, sequence] = SplitAt(request, ':');
    const engine::Object object = Find(engine, name);
    sequence.empty() ? object.Play() : object.Play(sequence);
  }
  // Time passes in whole steps until it reaches the requested value. With a time of 0 nothing
  // advances, and the picture shows the scene as it was set up.
  for (double time = 0; time < view.time; time += engine::Engine::STEP)
    engine.scene.Advance(engine::Engine::STEP);

  engine::DrawList list;
  engine.Draw(list);
  const engine::Rect field = desktop::VisibleField(engine::WIDE_WIDTH);
  const desktop::Viewport viewport(field.w * view.zoom, field.h * view.zoom, field);
  desktop::Renderer renderer(engine.pictures, engine.log);
  renderer.Render(list, viewport);
  desktop::Bitmap screen = renderer.Screen();
  if (view.areas) {
    const desktop::Canvas canvas = desktop::CanvasOn(screen);
    // Line width and font size are in bitmap pixels, because the zoom is applied to the corners
    // and not to the canvas. Outlines stay equally thin at any zoom.
    cairo_set_line_width(canvas.get(), 1.5);
    cairo_set_font_size(canvas.get(), 11);
    OutlineAreas(canvas.get(), engine.scene, engine::LEVEL_ROOT, true, viewport);
  }
  return screen;
}

}  // namespace preview
