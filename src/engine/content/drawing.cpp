/*
 * Brings PNG files, SVG files, recipes and single icons into one form: a size, a view and a <g>
 * holding the content. Each builder starts from Blank, whose view equals its size, and then fills
 * in what differs. SVG and recipe attributes that describe the picture itself are read first, and
 * whatever is left unread moves on to the content.
 */
#include "engine/content/drawing.h"

#include <array>
#include <fstream>

#include "engine/assets.h"
#include "engine/content/attributes.h"
#include "engine/content/words.h"
#include "engine/format.h"

namespace engine {
namespace {

constexpr Vec2 FALLBACK_SIZE{48, 48};

Drawing Blank(Vec2 size) { return {.size = size, .view = {0, 0, size.x, size.y}, .body = {.tag = "g"}}; }

// Makes an <icon> or a <place> fill the view.
void Fit(Element& element, const Rect& view) {
  element.Set("x", Format("{}", view.Center().x));
  element.Set("y", Format("{}", view.Center().y));
  element.Set("size", Format("{} {}", view.w, view.h));
}

std::optional<double> Length(Attributes& attributes, std::string_view name) {
  const std::string text = attributes.Text(name).value_or("");
  // "48px" is read as 48. Without "px" the whole text is taken.
  return ParseNumber(std::string_view(text).substr(0, text.find("px")));
}

}  // namespace

Drawing PngDrawing(const std::string& res, const std::string& file) {
  constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n";
  // The header is enough: 8 bytes of signature, 8 of chunk length and type, then width at 16 and
  // height at 20. A missing or short file leaves zeros, which the checks below refuse.
  std::array<char, 24> header{};
  std::ifstream(file, std::ios::binary).read(header.data(), header.size());
  const auto number_at = [&](int start) {
    double number = 0;
    // The highest byte comes first: 0, 0, 1, 44 is 256 + 44 = 300. Without the cast, a byte above
    // 127 could count as negative.
    for (int i = 0; i < 4; ++i) number = number * 256 + static_cast<unsigned char>(header[start + i]);
    return number;
  };
  Drawing drawing = Blank({number_at(16), number_at(20)});
  if (std::string_view(header.data(), SIGNATURE.size()) != SIGNATURE ||
      drawing.size.x * drawing.size.y == 0) {
    throw ContentError(res + ".png", 1, "this is not a PNG picture");
  }
  drawing.png_file = file;
  return drawing;
}

Drawing SvgDrawing(Element svg) {
  Attributes attributes(svg);
  const auto view = attributes.Box("viewBox");
  Drawing drawing = Blank({Length(attributes, "width").value_or(view ? view->w : 0),
                           Length(attributes, "height").value_or(view ? view->h : 0)});
  // The view box may differ from the size, which then scales the content; without one the two are
  // equal.
  drawing.view = view.value_or(drawing.view);
  if (svg.tag != "svg" || drawing.size.x <= 0 || drawing.size.y <= 0 || drawing.view.w <= 0 ||
      drawing.view.h <= 0) {
    svg.Fail("a picture needs an <svg> with a width and height, or a viewBox");
  }
  // Attributes such as a fill on the <svg> go to the group, so that its children still inherit
  // them.
  drawing.body.attributes = attributes.Unread();
  drawing.body.children = std::move(svg.children);
  return drawing;
}

Drawing RecipeDrawing(const Element& recipe) {
  Attributes attributes(recipe);
  // The value is not used here; reading it makes it compulsory and keeps it out of Unread.
  attributes.Required("name");
  const auto size = attributes.Pair("size");
  const auto original = attributes.Path("of");
  const auto icon = attributes.Text("icon");
  if (!size || size->x <= 0 || size->y <= 0) recipe.Fail("a picture needs a size");
  Drawing drawing = Blank(*size);
  if (attributes.Choice<bool>("origin", {{"center", true}, {"corner", false}}).value_or(false)) {
    drawing.view = Rect::Centered(drawing.size);
  }
  // Deferred children are made only now, when the picture is wanted.
  drawing.body.children = recipe.deferred_children ? recipe.deferred_children() : recipe.children;
  if (!icon && !original) {
    drawing.body.attributes = attributes.Unread();
    return drawing;
  }
  // With a base picture the leftover attributes apply to that and not to the group. An icon takes
  // precedence over `of`.
  Element base{.tag = icon ? "icon" : "place",
               .attributes = attributes.Unread(),
               .file = recipe.file,
               .line = recipe.line,
               .folder = recipe.folder};
  base.Set(icon ? "name" : "picture", icon ? *icon : *original);
  Fit(base, drawing.view);
  // In front of the recipe's own children, so that they are drawn over it.
  drawing.body.children.insert(drawing.body.children.begin(), std::move(base));
  return drawing;
}

Drawing IconDrawing(const std::string& icon, const std::string& paint, Vec2 size) {
  Drawing drawing = Blank(size);
  Element element{.tag = "icon", .attributes = {{"name", icon}, {"paint", paint}}};
  Fit(element, drawing.view);
  drawing.body.children.push_back(std::move(element));
  return drawing;
}

Drawing FallbackDrawing() {
  Drawing drawing = Blank(FALLBACK_SIZE);
  // A crossed box. After Z the pen is back at 1 1, so the next line is the first diagonal. The
  // edge keeps 1 away from the border to leave room for the stroke.
  drawing.body.children.push_back(
      {.tag = "path",
       .attributes = {{"d", "M1 1H47V47H1ZL47 47M47 1L1 47"}, {"fill", "#b0408a55"}, {"stroke", "#b0408a"}}});
  return drawing;
}

}  // namespace engine
