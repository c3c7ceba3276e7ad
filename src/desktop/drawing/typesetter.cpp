/*
 * Lays out styled text with Pango, to measure it or to paint it into a bitmap of its own. Measure
 * and Draw build the same layout through MakeLayout and take its box from Extents; the scale comes
 * in only when cairo draws, so it can't move a line break. Measured sizes are remembered, while
 * each Draw lays the text out anew. Both share one Pango context, made at first use, after the
 * constructor has called UseOwnFonts.
 */
#include "desktop/drawing/typesetter.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <unordered_map>

#include "desktop/drawing/canvas.h"
#include "desktop/drawing/fonts.h"
#include "engine/draw_list.h"
#include "engine/format.h"
#include "engine/frame_costs.h"

namespace desktop {
namespace {

constexpr char FONT_FAMILY[] = "Vollkorn,serif";
constexpr char FONT_FEATURES[] = "lnum";  // the font's own digits dip below the line
constexpr float LINE_SPACING = 0.88f;     // of the font's own, which is airy
constexpr double OVERHANG = 0.3;          // of the font size
constexpr std::size_t MAX_REMEMBERED_SIZES = 4096;

using Layout = OwnedGObject<PangoLayout>;

OwnedGObject<PangoContext> MakeContext() {
  OwnedGObject<PangoContext> context(pango_font_map_create_context(pango_cairo_font_map_get_default()));
  const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  // Hinted metrics and rounded positions would fit the letters to whole pixels at the layout's own
  // size, and the spacing would look uneven once scaled.
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context.get(), options.get());
  pango_context_set_round_glyph_positions(context.get(), false);
  return context;
}

void SetFont(PangoLayout* layout, const engine::TextStyle& style) {
  const Owned<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
  pango_font_description_set_family_static(font.get(), FONT_FAMILY);
  // An absolute size is in the layout's units, not in points, so the screen's resolution has no
  // say in it. Sizes below 1 are raised to 1.
  pango_font_description_set_absolute_size(font.get(), std::max(style.size, 1.0) * PANGO_SCALE);
  pango_font_description_set_weight(font.get(), style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_MEDIUM);
  pango_font_description_set_style(font.get(), style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout, font.get());
}

PangoAlignment Alignment(engine::Align align) {
  if (align == engine::Align::START) return PANGO_ALIGN_LEFT;
  return align == engine::Align::END ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_CENTER;
}

std::string PlainText(const engine::StyledText& text) {
  std::string plain;
  for (const auto& span : text.spans) plain += span.text;
  return plain;
}

Layout MakeLayout(PangoContext* context, const engine::StyledText& text) {
  Layout layout(pango_layout_new(context));
  SetFont(layout.get(), text.style);
  pango_layout_set_alignment(layout.get(), Alignment(text.style.align));
  pango_layout_set_line_spacing(layout.get(), LINE_SPACING);
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  // Without a width, lines end only at the text's own line breaks.
  if (text.style.wrap > 0) pango_layout_set_width(layout.get(), pango_units_from_double(text.style.wrap));
  pango_layout_set_text(layout.get(), PlainText(text).c_str(), -1);

  const Owned<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
  pango_attr_list_insert(attributes.get(), pango_attr_font_features_new(FONT_FEATURES));
  const auto level = [](double value) { return static_cast<guint16>(std::clamp(value, 0.0, 1.0) * 0xffff); };
  // The colours split the text into runs.
  guint end = 0;
  for (const auto& [letters, color] : text.spans) {
    PangoAttribute* attribute = pango_attr_foreground_new(level(color.r), level(color.g), level(color.b));
    // Pango counts in bytes of the joined text, and the end is exclusive: spans of 5 and 3 bytes
    // cover 0 to 5 and 5 to 8. The list takes over the attribute.
    attribute->start_index = end;
    attribute->end_index = end += letters.size();
    pango_attr_list_insert(attributes.get(), attribute);
  }
  pango_layout_set_attributes(layout.get(), attributes.get());
  return layout;
}

engine::Rect Extents(PangoLayout* layout) {
  PangoRectangle box;
  // Takes the logical box, not the ink, so the height doesn't depend on which letters occur. Its x
  // may be other than 0 when wrapped text is centred or set to the right.
  pango_layout_get_extents(layout, nullptr, &box);
  return {pango_units_to_double(box.x), pango_units_to_double(box.y),
          std::ceil(pango_units_to_double(box.width)), std::ceil(pango_units_to_double(box.height))};
}

void DrawOutline(cairo_t* cr, PangoLayout* layout, const engine::TextStyle& style) {
  pango_cairo_layout_path(cr, layout);
  cairo_set_source_rgb(cr, style.outline_color.r, style.outline_color.g, style.outline_color.b);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // A stroke lies half on each side of the path, so an outline of 3 needs a width of 6. The
  // letters, drawn afterwards, cover the inner half.
  cairo_set_line_width(cr, 2 * style.outline);
  cairo_stroke(cr);
}

engine::Color ColorAt(const engine::StyledText& text, std::size_t offset) {
  // Offsets are in bytes, as in MakeLayout. With spans of 5 and 3 bytes, offset 6 passes the first
  // and is 1 in the second.
  for (const auto& span : text.spans) {
    if (offset < span.text.size()) return span.color;
    offset -= span.text.size();
  }
  return text.style.color;
}

// Filled as paths: cairo would put ready-made glyphs on whole pixels, and space them unevenly.
void DrawLetters(cairo_t* cr, PangoLayout* layout, const engine::StyledText& text) {
  const Owned<PangoLayoutIter, pango_layout_iter_free> runs(pango_layout_get_iter(layout));
  do {
    // Pango ends each line with a null run.
    if (const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(runs.get())) {
      PangoRectangle place;
      pango_layout_iter_get_run_extents(runs.get(), nullptr, &place);
      cairo_move_to(cr, pango_units_to_double(place.x),
                    pango_units_to_double(pango_layout_iter_get_baseline(runs.get())));
      pango_cairo_glyph_string_path(cr, run->item->analysis.font, run->glyphs);
      // The colour at a run's first byte holds for all of it, since the colour attributes split
      // the runs.
      const engine::Color color = ColorAt(text, run->item->offset);
      cairo_set_source_rgb(cr, color.r, color.g, color.b);
      cairo_fill(cr);
    }
  } while (pango_layout_iter_next_run(runs.get()));
}

}  // namespace

struct Typesetter::State {
  // Fonts load at the first text, not with every engine.
  PangoContext* Context() {
    if (!context) context = MakeContext();
    return context.get();
  }

  OwnedGObject<PangoContext> context;
  // The key is made of size, wrap, bold, italic and the letters. A new style setting that changes
  // the box has to join it, or texts would get each other's sizes.
  std::unordered_map<std::string, engine::Vec2> sizes;
};

Typesetter::Typesetter() : state_(std::make_unique<State>()) { UseOwnFonts(); }
Typesetter::~Typesetter() = default;

engine::Vec2 Typesetter::Measure(const engine::StyledText& text) {
  const engine::TextStyle& style = text.style;
  // Clearing comes before the insertion, as it would invalidate the new entry.
  if (state_->sizes.size() >= MAX_REMEMBERED_SIZES) state_->sizes.clear();
  const auto [entry, is_new] = state_->sizes.try_emplace(
      engine::Format("{} {} {:d}{:d} {}", style.size, style.wrap, style.bold, style.italic, PlainText(text)));
  if (is_new) {
    const engine::Costing costing(engine::Cost::TEXT);
    const engine::Rect box = Extents(MakeLayout(state_->Context(), text).get());
    entry->second = {box.w, box.h};
  }
  return entry->second;
}

Typesetter::SetText Typesetter::Draw(const engine::StyledText& text, double scale) {
  const Layout layout = MakeLayout(state_->Context(), text);
  const engine::Rect box = Extents(layout.get());
  const auto pixels = [&](double length) { return static_cast<int>(std::ceil(length * scale)); };
  // At size 20, outline 2 and scale 1.5 this is (2 + 6) * 1.5 = 12 pixels, and a box of 100 by 24
  // gets a bitmap of 174 by 60.
  const int margin = pixels(std::max(text.style.outline + text.style.size * OVERHANG, 0.0));
  Bitmap bitmap(pixels(box.w) + 2 * margin, pixels(box.h) + 2 * margin);

  const Canvas canvas = CanvasOn(bitmap);
  cairo_t* cr = canvas.get();
  // Cairo applies the last of these first: the box moves to the origin, is scaled, and then shifts
  // by the margin, which is already in pixels.
  cairo_translate(cr, margin, margin);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -box.x, -box.y);
  if (text.style.outline > 0) DrawOutline(cr, layout.get(), text.style);
  DrawLetters(cr, layout.get(), text);
  return {std::move(bitmap), margin, {box.w, box.h}};
}

}  // namespace desktop
