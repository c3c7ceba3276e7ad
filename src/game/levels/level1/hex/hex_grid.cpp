/*
 * Reckons the board in steps from its middle cell. Length measures a step in cells, and from it
 * follow what is on the board, what is inner and what touches; StepOffset turns the same steps
 * into positions.
 */
#include "game/levels/level1/hex/hex_grid.h"

#include <algorithm>
#include <cstdlib>

namespace game::level1 {
namespace {

constexpr Cell MIDDLE{6, 6};
constexpr int RADIUS = 5;

int Length(Cell step) {
  // Row and column rising together make a single move: {1, 1} is 1 long, but {1, -1} is 2.
  return std::max({std::abs(step.row), std::abs(step.column), std::abs(step.row - step.column)});
}

// Below the middle the rows start further along: in row 8, place 1 is column 3.
int ColumnsBefore(int row) { return std::max(0, row - MIDDLE.row); }

}  // namespace

Cell Cell::AtPlace(int row, int place) { return {row, place + ColumnsBefore(row)}; }

int Cell::Place() const { return column - ColumnsBefore(row); }

bool Cell::OnBoard() const { return Length(*this - MIDDLE) <= RADIUS; }

bool Cell::Inner() const { return Length(*this - MIDDLE) < RADIUS; }

bool Cell::Touches(Cell other) const { return Length(*this - other) == 1; }

engine::Vec2 Cell::Center() const { return StepOffset(*this - MIDDLE); }

Cells BoardCells() {
  Cells cells;
  for (int row = 1; row <= HEX_ROWS; ++row) {
    for (Cell cell = Cell::AtPlace(row, 1); cell.OnBoard(); ++cell.column) cells.push_back(cell);
  }
  return cells;
}

Cells OuterRing() {
  Cells ring;
  Cell cell{1, 1};
  for (const Cell side : {Cell{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 0}}) {
    // Each side leaves its last corner to the next, so none is listed twice: 6 sides of 5 make 30
    // cells.
    for (int i = 0; i < RADIUS; ++i, cell = cell + side) ring.push_back(cell);
  }
  return ring;
}

bool Holds(const Cells& cells, Cell cell) { return std::ranges::find(cells, cell) != cells.end(); }

engine::Vec2 StepOffset(Cell step) {
  return engine::Vec2{3.0 * (step.column - step.row), std::numbers::sqrt3 * (step.row + step.column)} *
         (HEX_EDGE / 2);
}

}  // namespace game::level1
