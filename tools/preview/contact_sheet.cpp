/*
 * Lays pictures out in an even grid, each above its caption, and turns icon name patterns into
 * entries for such a grid. One cell size, worked out from the largest entry and the number of
 * entries, serves the whole sheet, and each picture is then scaled on its own to fit its cell.
 * Icons get there through a temporary asset folder, where a generated recipe file makes them
 * ordinary picture resources. Patterns without a match and pictures that cannot be rasterised are
 * logged as misses, and the rest of the sheet is still drawn.
 */
#include "preview/contact_sheet.h"

#include <fnmatch.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/drawing/canvas.h"
#include "desktop/drawing/rasterise.h"
#include "desktop/drawing/typesetter.h"
#include "desktop/locations.h"
#include "engine/assets.h"
#include "engine/draw_list.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/value.h"

namespace preview {
namespace {

using desktop::Bitmap;
using engine::Vec2;

constexpr double SHEET_WIDTH = 1400;
constexpr double MIN_CELL = 116;
constexpr double GAP = 10;
constexpr double LABEL_HEIGHT = 38;
constexpr double MAX_MAGNIFICATION = 2;

// Rounding to whole pixels keeps the bitmap on the target's pixel grid. At a fractional offset
// cairo would blend neighbouring pixels and blur the captions.
void PaintCentered(cairo_t* cr, Bitmap& bitmap, Vec2 center) {
  const desktop::Canvas source = desktop::CanvasOn(bitmap);
  cairo_set_source_surface(cr, cairo_get_target(source.get()), std::round(center.x - bitmap.Width() / 2),
                           std::round(center.y - bitmap.Height() / 2));
  cairo_paint(cr);
}

// As wide as the largest picture wants, and as there is room for.
Vec2 CellSize(const std::vector<SheetEntry>& entries) {
  // Starting from 1 by 1 keeps the division by largest.x valid when there are no entries.
  Vec2 largest{1, 1};
  for (const auto& entry : entries) {
    largest = {std::max(largest.x, entry.source.size.x), std::max(largest.y, entry.source.size.y)};
  }
  // Ten entries of at most 80 by 80 give ceil(sqrt(10)) = 4, so room is 1400 / 4 = 350. Twice the
  // picture is 160, which lies between 116 and 350, and the cell becomes 160 by 160. The max keeps
  // room from falling below MIN_CELL, since std::clamp needs its lower bound to be no greater than
  // its upper one.
  const double room =
      std::max(MIN_CELL, SHEET_WIDTH / std::ceil(std::sqrt(std::max<double>(entries.size(), 1))));
  const double width = std::floor(std::clamp(largest.x * MAX_MAGNIFICATION, MIN_CELL, room));
  return {width, std::floor(std::clamp(width * largest.y / largest.x, MIN_CELL / 2, width))};
}

std::vector<std::string> MatchingIcons(const std::vector<std::string>& patterns, const std::string& icon_file,
                                       engine::Log& log) {
  std::ostringstream json;
  json << std::ifstream(icon_file).rdbuf();
  const engine::Value set = engine::Value::FromJson(json.str()).value_or(engine::Value());
  std::vector<std::string> names;
  for (const std::string& pattern : patterns) {
    const std::size_t before = names.size();
    for (const auto& [name, icon] : set.Get("icons").Fields()) {
      // A name without wildcards matches just itself. An icon that two patterns match is listed
      // twice.
      if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0) names.push_back(name);
    }
    if (names.size() == before) log.Miss("icon", pattern);
  }
  return names;
}

}  // namespace

Bitmap ContactSheet(const std::vector<SheetEntry>& entries, engine::Log& log) {
  const Vec2 cell = CellSize(entries);
  const int count = std::max<int>(entries.size(), 1);
  // A cell is never wider than SHEET_WIDTH, so there is at least one column to divide by. With ten
  // cells of 160, 1400 / 160 truncates to 8 columns, and the rounded-up division gives 2 rows.
  const int columns = std::min<int>(count, SHEET_WIDTH / cell.x);
  const int rows = (count + columns - 1) / columns;
  Bitmap sheet(columns * cell.x, rows * (cell.y + LABEL_HEIGHT));
  const desktop::Canvas canvas = desktop::CanvasOn(sheet);
  cairo_set_source_rgb(canvas.get(), 0.27, 0.29, 0.35);
  cairo_paint(canvas.get());

  desktop::Typesetter typesetter;
  for (int index = 0; const auto& [label, source] : entries) {
    const Vec2 center{(index % columns + 0.5) * cell.x,
                      index / columns * (cell.y + LABEL_HEIGHT) + cell.y / 2};
    ++index;
    // An 80 by 80 picture in a 160 by 160 cell gets 150 / 80 = 1.875 and is rasterised at 150 by
    // 150.
    const double scale =
        std::min({(cell.x - GAP) / source.size.x, (cell.y - GAP) / source.size.y, MAX_MAGNIFICATION});
    const auto pixels = [&](double length) { return std::max(1, static_cast<int>(length * scale)); };
    if (auto picture = desktop::Rasterise(source, {pixels(source.size.x), pixels(source.size.y)})) {
      PaintCentered(canvas.get(), *picture, center);
    } else {
      log.Miss("readable picture", label);
    }
    auto caption = typesetter.Draw({{{label, engine::WHITE}}, {.size = 14, .wrap = cell.x - 4}}, 1);
    // Puts the caption 3 pixels above the middle of the label strip under the cell.
    PaintCentered(canvas.get(), caption.bitmap, center + Vec2{0, (cell.y + LABEL_HEIGHT) / 2 - 3});
  }
  return sheet;
}

std::vector<SheetEntry> IconEntries(const std::vector<std::string>& patterns, const std::string& paint,
                                    const std::string& game_root, engine::Log& log) {
  const std::string icon_file = desktop::IconFile(game_root);
  const std::vector<std::string> names = MatchingIcons(patterns, icon_file, log);

  // A scratch asset folder with a recipe for each icon.
  const desktop::TemporaryDir root;
  std::filesystem::create_directories(root.Path() + "/assets/icons");
  // The target folder has to exist by now: copy then puts the file inside it under its own name,
  // and the stream below creates no folders.
  std::filesystem::copy(game_root + "/assets/palette.xml", root.Path() + "/assets");
  std::string recipes;
  for (const std::string& name : names) {
    recipes += engine::Format(R"(<picture name="{0}" size="80" icon="{0}" paint="{1}"/>)", name, paint);
  }
  // The temporary stream closes at the end of this statement, so the recipes are on disk before
  // Assets is given the folder.
  std::ofstream(root.Path() + "/assets/icons/pictures.xml") << "<pictures>" << recipes << "</pictures>";

  engine::Assets assets(root.Path(), icon_file);
  engine::Pictures pictures(assets, log);
  std::vector<SheetEntry> entries;
  for (const std::string& name : names) entries.push_back({name, pictures.Source("assets/icons/" + name)});
  return entries;
}

}  // namespace preview
