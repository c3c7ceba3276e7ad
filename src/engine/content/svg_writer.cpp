/*
 * Writes a drawing as SVG text by walking its element tree, and replaces the two elements that SVG
 * does not have: an icon becomes its shape in a styled group, and a placed picture becomes a
 * reference to a shared definition. One Document is passed to every PictureWriter, the nested ones
 * included, so that paints and pictures used in several places are defined once. Definitions pile
 * up there while the bodies are written, and WriteSvg joins the two at the end.
 */
#include "engine/content/svg_writer.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/content/attributes.h"
#include "engine/content/drawing.h"
#include "engine/content/icon_set.h"
#include "engine/content/palette.h"
#include "engine/files.h"
#include "engine/format.h"

namespace engine {
namespace {

constexpr char OUTLINE_COLOR[] = "#1d1418";
constexpr char DEFAULT_PAINT[] = "steel";
constexpr double DEFAULT_ICON_SIZE = 100;

// In field units. Up to middling sizes it just closes the gaps between an icon's parts, so that the
// background does not show through them; beyond that it stays a pen's width.
double OutlineWidth(double side) { return std::min(side * 0.04, std::clamp(side * 0.0195, 1.3, 4.5)); }

std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// Three bytes become four digits of six bits each. A short last group is filled up with zero bits,
// and n bytes need n + 1 digits, the rest being "=". The single byte "M", 77, gives the digits 19
// and 16, so "TQ==".
std::string Base64(std::string_view bytes) {
  constexpr char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::string_view group = bytes.substr(at, 3);
    unsigned bits = 0;
    // The mask undoes the sign extension of a char above 127, which would otherwise set all the
    // higher bits.
    for (std::size_t i = 0; i < 3; ++i) bits = bits << 8 | (i < group.size() ? group[i] & 0xff : 0);
    for (std::size_t i = 0; i < 4; ++i) text += i <= group.size() ? DIGITS[bits >> (18 - 6 * i) & 63] : '=';
  }
  return text;
}

std::string Viewport(const Drawing& drawing) {
  const Rect& view = drawing.view;
  // Without the preserved ratio the view is stretched to the size on each axis by itself.
  return Format(R"(width="{}" height="{}" viewBox="{} {} {} {}" preserveAspectRatio="none")", drawing.size.x,
                drawing.size.y, view.x, view.y, view.w, view.h);
}

// Centres a box of `own` size on the element's x and y, at `wanted` size, turned and flipped as it says.
std::string Placement(Attributes& attributes, Vec2 own, Vec2 wanted) {
  // SVG applies the list from right to left: the box is centred on the origin, scaled, turned, and
  // moved into place. The angle is in radians and is negated, because a positive SVG angle turns
  // clockwise on the screen.
  const double flip = attributes.Flag("flip").value_or(false) ? -1 : 1;
  return Format("translate({:g} {:g}) rotate({:g}) scale({:g} {:g}) translate({:g} {:g})",
                attributes.Number("x").value_or(0), attributes.Number("y").value_or(0),
                -attributes.Number("angle").value_or(0) * 180 / PI, flip * wanted.x / own.x, wanted.y / own.y,
                -own.x / 2, -own.y / 2);
}

// An `opacity` costs the rasteriser a layer as large as the whole picture, for every star and snowflake.
// A shape with one paint looks the same with the opacity on that paint, which costs nothing.
std::vector<Element::Attribute> WithoutLayer(const Element& element) {
  constexpr std::string_view SHAPES[] = {"circle", "ellipse", "line", "path", "polygon", "polyline", "rect"};
  const auto painted = [&](std::string_view part) {
    const std::string* paint = element.Find(part);
    return paint && *paint != "none";
  };
  std::vector<Element::Attribute> attributes = element.attributes;
  const std::string* opacity = element.Find("opacity");
  // With both a fill and a stroke the two overlap, and separate opacities would let the fill show
  // through the stroke. An element with an opacity on one paint already is left alone too, as a
  // second attribute of the same name is not valid XML.
  if (!opacity || std::ranges::count(SHAPES, element.tag) == 0 || (painted("fill") && painted("stroke")) ||
      element.Find("fill-opacity") || element.Find("stroke-opacity")) {
    return attributes;
  }
  std::erase_if(attributes, [](const Element::Attribute& attribute) { return attribute.name == "opacity"; });
  attributes.push_back({"fill-opacity", *opacity});
  attributes.push_back({"stroke-opacity", *opacity});
  return attributes;
}

// What all the pictures of one document share.
struct Document {
  const Palette& palette;
  IconSet& icons;
  const DrawingLookup& lookup;
  // The content of the document's <defs>, with each definition added whole.
  std::string definitions;
  // From a paint's name or colours to its id in the document.
  std::map<std::string, std::string> paint_ids;
  std::map<std::string, std::string> picture_ids;
  // The pictures whose bodies are being written right now, from the outermost to the innermost.
  std::set<std::string> being_placed;
};

// Writes one picture. Its ids get a prefix, so that they cannot meet those of another.
class PictureWriter {
 public:
  PictureWriter(Document& document, std::string id_prefix)
      : document_(document), id_prefix_(std::move(id_prefix)) {}

  // Uses the writer up, as its output is moved out. The ids are collected first because an element
  // may refer to one that comes later in the tree.
  std::string Body(const Element& body) && {
    CollectIds(body);
    Write(body);
    return std::move(out_);
  }

 private:
  void CollectIds(const Element& element) {
    if (const std::string* id = element.Find("id")) own_ids_.insert(*id);
    for (const Element& child : element.children) CollectIds(child);
  }

  // The id is entered before the gradient is written, so gradients that refer to each other do not
  // recurse without end. An unknown paint also keeps its id, though nothing is defined under it,
  // and its miss is logged once per document.
  std::string PaintId(const std::string& paint) {
    const auto [entry, added] =
        document_.paint_ids.emplace(paint, Format("paint.{}", document_.paint_ids.size()));
    if (auto gradient = added ? document_.palette.Gradient(paint) : std::nullopt) {
      gradient->Set("id", entry->second);
      document_.definitions += PictureWriter(document_, "").Body(*gradient);
    }
    return entry->second;
  }

  std::string Reference(const std::string& id) {
    // An id of the picture itself wins over a paint of the same name. In a picture with the prefix
    // "picture.0.", its own "glow" becomes "picture.0.glow", and an id it does not define is
    // looked up as a paint.
    return own_ids_.contains(id) ? id_prefix_ + id : PaintId(id);
  }

  std::string WithReferences(std::string text) {
    constexpr std::string_view OPENING = "url(#";
    for (auto at = text.find(OPENING); at != text.npos; at = text.find(OPENING, at)) {
      at += OPENING.size();
      // Without a closing bracket the id runs to the end of the text.
      const auto length = std::min(text.find(')', at), text.size()) - at;
      text.replace(at, length, Reference(text.substr(at, length)));
    }
    return text;
  }

  void Open(std::string_view tag, const std::vector<Element::Attribute>& attributes) {
    out_ += Format("<{}", tag);
    for (const auto& [name, value] : attributes) {
      // Covers both href and xlink:href. A link that does not start with "#" points outside the
      // document and gets no new id.
      const bool link = name.ends_with("href") && value.starts_with('#');
      const std::string written = name == "id" ? id_prefix_ + value
                                  : link       ? "#" + Reference(value.substr(1))
                                               : WithReferences(value);
      out_ += Format(" {}=\"{}\"", name, Escaped(written));
    }
    out_ += '>';
  }

  void Write(const Element& element) {
    if (element.tag.empty()) {
      out_ += Escaped(WithReferences(element.text));
    } else if (element.tag == "icon") {
      WriteIcon(element);
    } else if (element.tag == "place") {
      WritePlace(element);
    } else {
      Open(element.tag, WithoutLayer(element));
      for (const Element& child : element.children) Write(child);
      out_ += Format("</{}>", element.tag);
    }
  }

  void WriteIcon(const Element& icon) {
    Attributes attributes(icon);
    const std::string shape = document_.icons.Shape(attributes.Required("name"));
    const Vec2 size = attributes.Pair("size").value_or(Vec2{DEFAULT_ICON_SIZE, DEFAULT_ICON_SIZE});
    // The signs are dropped only for measuring; a negative size still mirrors the icon through its
    // scale.
    const double side = std::min(std::abs(size.x), std::abs(size.y));
    const auto flat = attributes.Text("fill");
    const std::string paint = attributes.Text("paint").value_or(DEFAULT_PAINT);
    // The number only switches the outline on or off, and the width comes from the size. Icons
    // with a flat fill have none unless they ask for it.
    const bool outlined = attributes.Number("outline").value_or(flat ? 0 : 1) != 0;
    // Nothing would be seen, and the lines below divide by the side.
    if (side == 0) return;

    // The shape shrinks by its outline, which would otherwise be cut off at the edge of the box.
    const double outline = outlined ? OutlineWidth(side) : 0;
    // At a side of 100 the outline is 1.95, so the shape shrinks to 0.961 and the two rims fill
    // the rest: 96.1 + 2 * 1.95 = 100. The outline is at most 4% of the side, which keeps the
    // factor at 0.92 or more.
    const double shrink = 1 - 2 * outline / side;
    const std::string placement = Placement(attributes, {IconSet::BOX, IconSet::BOX}, size * shrink);
    // Gray is the fallback that SVG uses when the paint has no definition.
    const std::string fill = flat ? WithReferences(*flat) : Format("url(#{}) gray", Reference(paint));
    // Whatever no call above has read, such as an opacity, goes on the outer group. Placement
    // reads attributes too, so it has to run first.
    Open("g", attributes.Unread());
    out_ += Format(R"(<g transform="{}" fill="{}")", placement, Escaped(fill));
    if (outlined) {
      // The width is given in the icon's own units, as the transform scales it as well. It is
      // doubled because half of a stroke lies inside the shape, where the fill, painted after it,
      // covers it.
      out_ += Format(R"( stroke="{}" stroke-width="{:g}" stroke-linejoin="round" paint-order="stroke")",
                     OUTLINE_COLOR, 2 * outline * IconSet::BOX / (side * shrink));
    }
    out_ += Format(">{}</g></g>", shape);
  }

  void WritePlace(const Element& place) {
    Attributes attributes(place);
    attributes.Required("picture");
    const std::string res = *attributes.Path("picture");
    // The reference is held while nested pictures are looked up, so the lookup must not move or
    // drop a drawing it has given out.
    const Drawing& drawing = document_.lookup(res);
    Vec2 size = drawing.size;
    if (const auto given = attributes.Numbers("size", 1, 2)) {
      // One number sets the longer side and keeps the ratio: a drawing of 200 by 100 placed at
      // size 50 becomes 50 by 25.
      size = given->size() == 2 ? Vec2{given->front(), given->back()}
                                : size * (given->front() / std::max(size.x, size.y));
    }
    const std::string placement = Placement(attributes, drawing.size, size);
    const std::string id = PictureId(res, drawing, place);
    Open("g", attributes.Unread());
    out_ += Format(R"(<use href="#{}" transform="{}"/></g>)", id, placement);
  }

  // A picture is written once, however often it is placed.
  std::string PictureId(const std::string& res, const Drawing& drawing, const Element& place) {
    // Has to come before the table of ids, which already holds a picture whose body is still being
    // written and would answer with that id.
    if (document_.being_placed.contains(res)) place.Fail(Format("{} is placed inside itself", res));
    const auto [entry, added] =
        document_.picture_ids.emplace(res, Format("picture.{}", document_.picture_ids.size()));
    const std::string& id = entry->second;
    if (!added) return id;
    document_.being_placed.insert(res);
    // Finished on its own before it is added, as nested pictures and paints append their own
    // definitions meanwhile.
    const std::string body =
        drawing.png_file.empty()
            ? PictureWriter(document_, id + ".").Body(drawing.body)
            : Format(R"(<image width="{}" height="{}" href="data:image/png;base64,{}"/>)", drawing.size.x,
                     drawing.size.y, Base64(ReadFile(drawing.png_file).value_or("")));
    document_.being_placed.erase(res);
    document_.definitions += Format(R"(<svg id="{}" {}>{}</svg>)", id, Viewport(drawing), body);
    return id;
  }

  Document& document_;
  std::string id_prefix_;
  std::set<std::string> own_ids_;
  std::string out_;
};

}  // namespace

std::string WriteSvg(const Drawing& drawing, const Palette& palette, IconSet& icons,
                     const DrawingLookup& lookup) {
  Document document{palette, icons, lookup};
  // Has to be written before the definitions are read below, since writing it is what fills them.
  const std::string body = PictureWriter(document, "").Body(drawing.body);
  return Format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" {}><defs>{}</defs>{}</svg>)",
      Viewport(drawing), document.definitions, body);
}

}  // namespace engine
