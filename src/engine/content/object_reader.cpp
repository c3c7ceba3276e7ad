/*
 * Turns the attributes of one layout element into the properties of its object. KindOfTag picks
 * the kind from the tag, and ReadProperties then runs in a fixed order: what all kinds share, what
 * that kind adds, and the shape. The later steps read what the earlier ones stored, since an icon
 * needs the size, and an ellipse needs the offset and the size or the picture. Nearly every
 * property is written only when its attribute is present, so an object that already holds values
 * keeps the rest.
 */
#include "engine/content/object_reader.h"

#include "engine/content/attributes.h"
#include "engine/content/palette.h"
#include "engine/content/words.h"
#include "engine/format.h"
#include "engine/pictures.h"

namespace engine {
namespace {

constexpr Vec2 DEFAULT_ICON_SIZE{100, 100};
constexpr char DEFAULT_PAINT[] = "steel";
constexpr int ELLIPSE_CORNERS = 24;

// Leaves the field as it was when the attribute is absent, so absence is not the same as a
// default.
template <typename Field, typename Read>
void Take(Field& field, std::optional<Read> value) {
  if (value) field = std::move(*value);
}

void ReadCommon(Attributes& attributes, const Palette& palette, Properties& object) {
  Take(object.visible, attributes.Flag("visible"));
  Take(object.input, attributes.Flag("input"));
  Take(object.active, attributes.Flag("active"));
  // Last, so that it also overrides a flag that a template has set.
  if (const auto enabled = attributes.Flag("enabled")) {
    object.visible = object.input = object.active = *enabled;
  }
  Take(object.pos, attributes.Pair("pos"));
  Take(object.size, attributes.Pair("size"));
  Take(object.depth, attributes.Number("depth"));
  Take(object.scale, attributes.Pair("scale"));
  Take(object.angle, attributes.Number("angle"));
  Take(object.alpha, attributes.Number("alpha"));
  Take(object.tint, palette.ReadColor(attributes, "tint"));
  Take(object.blend, attributes.BlendMode());
  Take(object.draw_offset, attributes.Pair("offset"));
  Take(object.crop, attributes.Box("crop"));
  Take(object.input_rect, attributes.Box("rect"));
  Take(object.draggable, attributes.Flag("draggable"));
  Take(object.stays_dropped, attributes.Flag("stays"));
  Take(object.covers, attributes.Flag("covers"));
}

// With both, the picture wins: a use can then replace its template's icon.
void ReadPicture(Attributes& attributes, const std::string& own_res, Pictures& pictures, Properties& object) {
  // Both are read before the choice, so that they count as read in Attributes even when the
  // picture wins.
  const auto icon = attributes.Text("icon");
  const std::string paint = attributes.Text("paint").value_or(DEFAULT_PAINT);
  if (auto picture = attributes.Path("picture")) {
    object.res = std::move(*picture);
  } else if (icon) {
    // ReadCommon has already stored the element's own size, and one set earlier on the object also
    // serves. The picture is made for this size, so zero or negative sides are refused first.
    const Vec2 size = object.size.value_or(DEFAULT_ICON_SIZE);
    if (size.x <= 0 || size.y <= 0) attributes.Reject("size", "leaves no room for the icon");
    object.res = pictures.AddIcon(own_res, *icon, paint, size);
  }
}

void ReadText(Attributes& attributes, const Palette& palette, Lettering& object) {
  Take(object.text, attributes.Text("text"));
  // When both are given, the raw text replaces the other one.
  if (auto raw = attributes.Text("raw")) {
    object.text = std::move(*raw);
    object.raw = true;
  }
  // Numbered from zero: param0 fills the first place.
  for (std::size_t i = 0; i < object.params.size(); ++i)
    Take(object.params[i], attributes.Text(Format("param{}", i)));

  TextStyle& style = object.style;
  Take(style.size, attributes.Number("font"));
  Take(style.color, palette.ReadColor(attributes, "color"));
  Take(style.bold, attributes.Flag("bold"));
  Take(style.italic, attributes.Flag("italic"));
  Take(style.outline, attributes.Number("outline"));
  Take(style.outline_color, palette.ReadColor(attributes, "outline_color"));
  Take(style.wrap, attributes.Number("wrap"));
  // Both directions share one enum, so START means left here and top below.
  Take(style.align, attributes.Choice<Align>(
                        "align", {{"left", Align::START}, {"center", Align::CENTER}, {"right", Align::END}}));
  Take(style.valign,
       attributes.Choice<Align>("valign",
                                {{"top", Align::START}, {"center", Align::CENTER}, {"bottom", Align::END}}));
}

// The size is the full width and height, hence the halving. Around {0, 0} with size {100, 50},
// corner 0 is {50, 0} and corner 6, a quarter turn on, is {0, 25}. The first corner is not
// repeated at the end.
Polygon Ellipse(Vec2 center, Vec2 size) {
  Polygon corners;
  for (int i = 0; i < ELLIPSE_CORNERS; ++i) {
    const double angle = 2 * PI * i / ELLIPSE_CORNERS;
    corners.push_back(center + Vec2{size.x * std::cos(angle), size.y * std::sin(angle)} / 2);
  }
  return corners;
}

void ReadShape(Attributes& attributes, Pictures& pictures, Properties& object) {
  const auto shape = attributes.Text("shape");
  if (!shape) return;
  if (*shape == "ellipse") {
    // Without a size the ellipse takes that of the picture, so `res` has to be set by now.
    object.shape = {Ellipse(object.draw_offset, object.size ? *object.size : pictures.Size(object.res))};
    return;
  }
  for (const std::string_view part : Split(*shape, ";")) {
    const auto numbers = ParseNumbers(part);
    // A polygon takes x and y in turn and needs three corners: six numbers pass, while five or
    // seven do not.
    if (!numbers || numbers->size() < 6 || numbers->size() % 2 != 0)
      attributes.Reject("shape", "is not a polygon");
    Polygon& polygon = object.shape.emplace_back();
    for (std::size_t i = 0; i < numbers->size(); i += 2)
      polygon.push_back({(*numbers)[i], (*numbers)[i + 1]});
  }
}

}  // namespace

// The match is exact, case included. An unknown tag gives nothing and leaves the verdict to the
// caller.
std::optional<Kind> KindOfTag(std::string_view tag) {
  constexpr std::pair<std::string_view, Kind> KINDS[] = {
      {"group", Kind::GROUP},         {"sprite", Kind::SPRITE}, {"anim", Kind::ANIM},
      {"text", Kind::TEXT},           {"edit", Kind::EDIT},     {"timer", Kind::TIMER},
      {"particles", Kind::PARTICLES}, {"grid", Kind::GRID},     {"video", Kind::VIDEO}};
  for (const auto& [word, kind] : KINDS) {
    if (word == tag) return kind;
  }
  return std::nullopt;
}

void ReadProperties(Attributes& attributes, Kind kind, const std::string& own_res, Pictures& pictures,
                    Properties& object) {
  const Palette& palette = pictures.GetPalette();
  ReadCommon(attributes, palette, object);
  switch (kind) {
    case Kind::GROUP: break;
    case Kind::SPRITE:
    case Kind::ANIM: ReadPicture(attributes, own_res, pictures, object); break;
    case Kind::EDIT:
      Take(object.lettering.Edit().max_length, attributes.Count("max_length"));
      // An edit is a text with a limit on its length, so it goes on to read all that a text has.
      [[fallthrough]];
    case Kind::TEXT: ReadText(attributes, palette, object.lettering.Edit()); break;
    case Kind::TIMER: Take(object.time, attributes.Number("time")); break;
    case Kind::PARTICLES:
      Take(object.res, attributes.Path("effect"));
      Take(object.mask, attributes.Text("mask"));
      object.playing = attributes.Flag("playing").value_or(true);
      break;
    case Kind::GRID:
      Take(object.res, attributes.Path("picture"));
      Take(object.corner, attributes.Pair("corner"));
      break;
    case Kind::VIDEO:
      // A crop that is already set stays. Otherwise the size from ReadCommon gives a centred one,
      // and without a size there is none.
      if (object.size && !object.crop) object.crop = Rect::Centered(*object.size);
      break;
  }
  // Has to follow the switch, which sets the `res` that an ellipse may be measured by.
  ReadShape(attributes, pictures, object);
}

}  // namespace engine
