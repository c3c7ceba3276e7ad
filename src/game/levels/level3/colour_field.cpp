/*
 * Keeps a grid of colours whose shape comes from a table of row spans. A picture starts as a deal,
 * a fill or a saved value, and a saved value that breaks the shape gives nothing. Each move floods
 * out from the start cell and repaints what the flood reached, until one colour covers every cell.
 */
#include "game/levels/level3/colour_field.h"

#include <algorithm>

namespace game::level3 {

using engine::Value;

namespace {

// The first and the last column of each row that hold a cell.
constexpr std::array<std::pair<int, int>, ColourField::ROWS> SPANS{
    {{4, 7}, {3, 8}, {2, 9}, {1, 10}, {1, 10}, {1, 10}, {2, 9}, {3, 8}, {4, 7}}};

}  // namespace

bool ColourField::Holds(Cell cell) {
  // The row must be checked first, as it indexes the spans: row 2 spans 3 to 8, so column 2 holds
  // no cell.
  if (cell.row < 1 || cell.row > ROWS) return false;
  const auto [first, last] = SPANS[cell.row - 1];
  return cell.column >= first && cell.column <= last;
}

std::vector<ColourField::Cell> ColourField::Cells() {
  std::vector<Cell> cells;
  for (int row = 1; row <= ROWS; ++row) {
    for (int column = 1; column <= COLUMNS; ++column) {
      if (Holds({row, column})) cells.push_back({row, column});
    }
  }
  return cells;
}

ColourField ColourField::Deal(engine::Random& random) {
  // The fill puts NONE outside the octagon; left at 0, those places would make Read refuse the
  // saved picture.
  ColourField field = Filled(1);
  for (const Cell cell : Cells()) field.colours_[cell.row - 1][cell.column - 1] = random.Int(1, COLOURS);
  return field;
}

ColourField ColourField::Filled(int colour) {
  ColourField field;
  for (int row = 1; row <= ROWS; ++row) {
    for (int column = 1; column <= COLUMNS; ++column) {
      field.colours_[row - 1][column - 1] = Holds({row, column}) ? colour : NONE;
    }
  }
  return field;
}

std::optional<ColourField> ColourField::Read(const Value& saved) {
  if (saved.Items().size() != ROWS) return std::nullopt;
  ColourField field;
  for (int row = 1; row <= ROWS; ++row) {
    const auto colours = saved.At(row - 1).Ints(NONE, COLOURS);
    if (!colours || colours->size() != COLUMNS) return std::nullopt;
    for (int column = 1; column <= COLUMNS; ++column) {
      const int colour = (*colours)[column - 1];
      const bool holds = Holds({row, column});
      // Zero lies within the bounds asked for above, so it is turned away here.
      if (holds ? colour < 1 : colour != NONE) return std::nullopt;
      field.colours_[row - 1][column - 1] = colour;
    }
  }
  return field;
}

Value ColourField::Write() const {
  Value saved;
  for (const auto& row : colours_) saved.Append(Value::ListOf(row));
  return saved;
}

std::vector<ColourField::Cell> ColourField::Region() const {
  std::vector<Cell> region{START};
  for (std::size_t next = 0; next < region.size(); ++next) {
    // A copy, since push_back may move the vector's storage.
    const Cell from = region[next];
    for (const Cell to : {Cell{from.row + 1, from.column}, Cell{from.row - 1, from.column},
                          Cell{from.row, from.column + 1}, Cell{from.row, from.column - 1}}) {
      // Places off the picture give NONE and never match; the search keeps a cell from joining
      // twice, so the flood ends.
      if (At(to) == At(from) && std::ranges::find(region, to) == region.end()) region.push_back(to);
    }
  }
  return region;
}

bool ColourField::Recolour(int colour) {
  if (colour < 1 || colour > COLOURS || colour == StartColour()) return false;
  // The region is gathered whole before the first cell changes colour.
  for (const Cell cell : Region()) colours_[cell.row - 1][cell.column - 1] = colour;
  return true;
}

bool ColourField::Whole() const {
  const std::vector<Cell> cells = Cells();
  return std::ranges::all_of(cells, [this](Cell cell) { return At(cell) == StartColour(); });
}

}  // namespace game::level3
