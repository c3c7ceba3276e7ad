/*
 * Tracks where each chip stands and which of its links are joined. A join is held from both sides:
 * the chip's link points at the partner, and the partner's link points back. Move() first calls
 * Lift() to undo the chip's joins on both sides, then places it and joins free links to
 * neighbours. Solved() can therefore look at the flags alone. Read() takes up a saved board only
 * if Possible() finds these rules kept.
 */
#include "game/levels/level1/superpuzzle/relations_board.h"

#include <algorithm>
#include <cstdlib>

namespace game::level1 {
namespace {

using engine::Value;
using Chip = RelationsBoard::Chip;
using Link = RelationsBoard::Link;

constexpr int ROWS = 9;
constexpr int COLUMNS = 5;
constexpr Hex MIDDLE{5, 3};
constexpr int REACH = 4;  // from the middle to the rim, in rows

constexpr Hex UP{-2, 0}, UP_LEFT{-1, -1}, UP_RIGHT{-1, 1}, DOWN_LEFT{1, -1}, DOWN_RIGHT{1, 1}, DOWN{2, 0};
// A dropped chip tries its neighbours in this order.
constexpr Hex WAYS[] = {UP, UP_LEFT, UP_RIGHT, DOWN_LEFT, DOWN_RIGHT, DOWN};

// The distance alone would admit {5, 7}, so columns are checked too. An odd distance falls between
// cells: {4, 3} is 1 from the middle and refused, {3, 3} is 2 and accepted.
bool OnBoard(Hex cell) {
  const Hex from_middle = cell + -MIDDLE;
  const int distance = std::abs(from_middle.row) + std::abs(from_middle.column);
  return cell.column >= 1 && cell.column <= COLUMNS && distance <= REACH && distance % 2 == 0;
}

bool HasFreeLink(const Chip& chip) { return !std::ranges::all_of(chip.links, &Link::connected); }

bool Holds(const Chip& chip, Hex way) {
  return std::ranges::any_of(chip.links, [way](Link link) { return link.connected && link.way == way; });
}

// A link that already points that way is taken before another is turned.
void Connect(Chip& chip, Hex way) {
  auto link = std::ranges::find(chip.links, way, &Link::way);
  // Callers check HasFreeLink() first; without a free link this would find the end, and the write
  // below would go through it.
  if (link == chip.links.end()) link = std::ranges::find(chip.links, false, &Link::connected);
  *link = {way, true};
}

void Disconnect(Chip& chip, Hex way) {
  for (Link& link : chip.links) link.connected &= link.way != way;
}

// What is no pair of numbers reads as neither a cell nor a way.
Hex ReadHex(const Value& saved) {
  const auto numbers = saved.Ints(-ROWS, ROWS);
  // {0, 0} is off the board and no entry of WAYS, so Possible() refuses it as a cell or a way;
  // under "connected" it marks a free link.
  return numbers && numbers->size() == 2 ? Hex{numbers->front(), numbers->back()} : Hex{};
}

Value WriteHex(Hex hex) { return Value::List{hex.row, hex.column}; }

}  // namespace

// The chips have 1, 1, 2, 2, 2 and 4 links, 12 in all, so six joins solve the board.
RelationsBoard::RelationsBoard()
    : chips_{{{{2, 2}, {{UP}}},
              {{2, 4}, {{UP}}},
              {{5, 1}, {{UP}, {UP_LEFT}}},
              {{5, 5}, {{UP}, {UP_LEFT}}},
              {{8, 2}, {{UP}, {UP_LEFT}}},
              {{8, 4}, {{UP}, {UP_LEFT}, {DOWN_LEFT}, {DOWN}}}}} {}

RelationsBoard RelationsBoard::Read(const Value& saved) {
  RelationsBoard board;
  for (int n = 0; n < CHIPS; ++n) {
    Chip& chip = board.chips_[n];
    chip.cell = ReadHex(saved.Get("save").At(n));
    // The number of links comes from the start board, not from the saved value.
    for (std::size_t m = 0; m < chip.links.size(); ++m) {
      chip.links[m] = {ReadHex(saved.Get("orient").At(n).At(m)),
                       ReadHex(saved.Get("connected").At(n).At(m)) != Hex{}};
    }
  }
  return board.Possible() && !board.Solved() ? board : RelationsBoard();
}

Value RelationsBoard::Write() const {
  Value saved;
  for (const Chip& chip : chips_) {
    Value ways, partners;
    for (const Link link : chip.links) {
      ways.Append(WriteHex(link.way));
      partners.Append(WriteHex(link.connected ? link.way : Hex{}));
    }
    saved["save"].Append(WriteHex(chip.cell));
    saved["orient"].Append(ways);
    saved["connected"].Append(partners);
  }
  return saved;
}

std::vector<Hex> RelationsBoard::Cells() {
  std::vector<Hex> cells;
  for (int row = 1; row <= ROWS; ++row) {
    for (int column = 1; column <= COLUMNS; ++column) {
      if (OnBoard({row, column})) cells.push_back({row, column});
    }
  }
  return cells;
}

void RelationsBoard::Lift(int chip) {
  Chip& lifted = chips_[chip - 1];
  for (const Hex way : WAYS) {
    Disconnect(lifted, way);
    if (Chip* neighbour = ChipOn(lifted.cell + way)) Disconnect(*neighbour, -way);
  }
}

void RelationsBoard::Move(int chip, std::optional<Hex> cell) {
  Lift(chip);
  Chip& moved = chips_[chip - 1];
  // The chip's own cell counts as taken, by itself, so a drop there leaves it in place.
  if (cell && OnBoard(*cell) && !ChipOn(*cell)) moved.cell = *cell;
  // The order of WAYS settles who is joined when links run short: on a fresh board, chip 1 dropped
  // on {6, 4} spends its one link on chip 4 at {5, 5} and passes over chip 6 at {8, 4}.
  for (const Hex way : WAYS) {
    Chip* neighbour = ChipOn(moved.cell + way);
    if (!neighbour || !HasFreeLink(moved) || !HasFreeLink(*neighbour)) continue;
    Connect(moved, way);
    Connect(*neighbour, -way);
  }
  // A link that the move left free is taken up by a neighbour that has one free too, though neither was
  // moved: two chips side by side with a spare link each are never left unlinked.
  for (Chip& chip : chips_) {
    for (const Hex way : WAYS) {
      Chip* neighbour = ChipOn(chip.cell + way);
      if (!neighbour || Holds(chip, way) || !HasFreeLink(chip) || !HasFreeLink(*neighbour)) continue;
      Connect(chip, way);
      Connect(*neighbour, -way);
    }
  }
}

bool RelationsBoard::Solved() const { return std::ranges::none_of(chips_, HasFreeLink); }

Chip* RelationsBoard::ChipOn(Hex cell) {
  const auto chip = std::ranges::find(chips_, cell, &Chip::cell);
  return chip == chips_.end() ? nullptr : &*chip;
}

bool RelationsBoard::Possible() const {
  for (const Chip& chip : chips_) {
    if (!OnBoard(chip.cell) || std::ranges::count(chips_, chip.cell, &Chip::cell) > 1) return false;
    for (const Link link : chip.links) {
      const auto holds_back = [&](const Chip& other) {
        return other.cell == chip.cell + link.way && Holds(other, -link.way);
      };
      if (std::ranges::count(WAYS, link.way) == 0) return false;
      // Otherwise a single partner could satisfy two links of the same chip.
      if (std::ranges::count(chip.links, link.way, &Link::way) > 1) return false;
      if (link.connected && std::ranges::none_of(chips_, holds_back)) return false;
    }
  }
  return true;
}

}  // namespace game::level1
