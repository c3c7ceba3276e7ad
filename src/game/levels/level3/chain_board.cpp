#include "game/levels/level3/chain_board.h"

#include <algorithm>
#include <cstdlib>

namespace game::level3 {
namespace {

using Grid = std::array<std::array<int, ChainBoard::SIZE>, ChainBoard::SIZE>;

// Three lists of three colours, into the grid; false, with the grid half filled, when anything is wrong.
bool ReadGrid(const engine::Value& lists, Grid& grid) {
  const auto& outer = lists.Items();
  if (outer.size() != ChainBoard::SIZE) return false;
  for (std::size_t i = 0; i < outer.size(); ++i) {
    const auto& inner = outer[i].Items();
    if (inner.size() != ChainBoard::SIZE) return false;
    for (std::size_t j = 0; j < inner.size(); ++j) {
      const auto colour = inner[j].Int(1, ChainBoard::COLOURS);
      if (!colour) return false;
      grid[i][j] = *colour;
    }
  }
  return true;
}

engine::Value GridValue(const Grid& grid) {
  engine::Value lists;
  for (const auto& line : grid) {
    engine::Value colours;
    for (const int colour : line) colours.Append(colour);
    lists.Append(std::move(colours));
  }
  return lists;
}

}  // namespace

std::vector<ChainBoard::Cell> ChainBoard::Cells() {
  std::vector<Cell> cells;
  for (int row = 1; row <= SIZE; ++row) {
    for (int column = 1; column <= SIZE; ++column) cells.push_back({row, column});
  }
  return cells;
}

bool ChainBoard::Touch(Cell a, Cell b) {
  return a != b && std::abs(a.row - b.row) <= 1 && std::abs(a.column - b.column) <= 1;
}

// A third each, the green a little more.
int ChainBoard::Draw(engine::Random& random) {
  const int n = random.Int(1, 100);
  return n <= 33 ? 2 : n <= 66 ? 3 : 1;
}

ChainBoard ChainBoard::Deal(engine::Random& random) {
  ChainBoard board;
  board.DealBoard(random);
  board.DrawWaiting(random);
  return board;
}

void ChainBoard::DrawWaiting(engine::Random& random) {
  for (auto& column : waiting_) std::ranges::generate(column, [&] { return Draw(random); });
}

void ChainBoard::DealBoard(engine::Random& random) {
  do {
    for (auto& row : colours_) std::ranges::generate(row, [&] { return Draw(random); });
    // A straight line of one colour is broken at its middle chip, until none is left.
    for (bool changed = true; changed;) {
      changed = false;
      for (auto& row : colours_) {
        if (row[0] == row[1] && row[1] == row[2]) row[1] = Draw(random), changed = true;
      }
      for (int column = 0; column < SIZE; ++column) {
        if (colours_[0][column] == colours_[1][column] && colours_[1][column] == colours_[2][column])
          colours_[1][column] = Draw(random), changed = true;
      }
    }
  } while (!Playable());
}

ChainBoard ChainBoard::Read(const engine::Value& record, engine::Random& random) {
  ChainBoard board;
  const auto& quotas = record.Get("match3_points").Items();
  const auto moves = record.Get("match3_numberOfMoves").Int(1, MOVES);
  bool sound =
      quotas.size() == COLOURS && moves.has_value() && ReadGrid(record.Get("match3_field"), board.colours_);
  for (int colour = 0; sound && colour < COLOURS; ++colour) {
    const auto quota = quotas[colour].Int(0, QUOTA);
    sound = quota.has_value();
    if (sound) board.quotas_[colour] = *quota;
  }
  // A game whose quotas were all met is won, and would not have been left to be read.
  sound = sound && board.Playable() && !board.Met();
  if (!sound) return Deal(random);
  board.moves_ = *moves;
  if (!ReadGrid(record.Get("match3_waiting"), board.waiting_)) board.DrawWaiting(random);
  return board;
}

void ChainBoard::Write(engine::Value& record) const {
  engine::Value quotas;
  for (const int quota : quotas_) quotas.Append(quota);
  record["match3_field"] = GridValue(colours_);
  record["match3_numberOfMoves"] = moves_;
  record["match3_points"] = std::move(quotas);
  record["match3_waiting"] = GridValue(waiting_);
}

bool ChainBoard::Met() const {
  return std::ranges::all_of(quotas_, [](int quota) { return quota == 0; });
}

std::vector<ChainBoard::Cell> ChainBoard::Group(Cell cell) const {
  std::vector<Cell> group{cell};
  for (std::size_t next = 0; next < group.size(); ++next) {
    for (const Cell other : Cells()) {
      if (At(other) == At(cell) && Touch(group[next], other) &&
          std::ranges::find(group, other) == group.end())
        group.push_back(other);
    }
  }
  return group;
}

bool ChainBoard::Playable() const {
  return std::ranges::any_of(Cells(), [this](Cell cell) { return Group(cell).size() >= SHORTEST; });
}

bool ChainBoard::Takes(const std::vector<Cell>& chain) const {
  if (chain.size() < SHORTEST) return false;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const Cell cell = chain[i];
    if (cell.row < 1 || cell.row > SIZE || cell.column < 1 || cell.column > SIZE) return false;
    if (At(cell) != At(chain[0])) return false;
    if (i > 0 && !Touch(chain[i - 1], cell)) return false;
    if (std::find(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(i), cell) !=
        chain.begin() + static_cast<std::ptrdiff_t>(i))
      return false;
  }
  return true;
}

bool ChainBoard::Wins(const std::vector<Cell>& chain) const {
  if (!Takes(chain)) return false;
  const int colour = At(chain[0]);
  for (int other = 1; other <= COLOURS; ++other) {
    const int left = other == colour ? Quota(other) - static_cast<int>(chain.size()) : Quota(other);
    if (left > 0) return false;
  }
  return true;
}

std::optional<ChainBoard::Move> ChainBoard::Take(const std::vector<Cell>& chain, engine::Random& random) {
  if (!Takes(chain) || moves_ == 0) return std::nullopt;
  int& quota = quotas_[At(chain[0]) - 1];
  quota = std::max(0, quota - static_cast<int>(chain.size()));
  for (const Cell cell : chain) colours_[cell.row - 1][cell.column - 1] = 0;

  Move move;
  for (int column = 1; column <= SIZE; ++column) {
    int lost = 0;
    for (int row = SIZE; row >= 1; --row) {
      int& colour = colours_[row - 1][column - 1];
      if (colour == 0) {
        ++lost;
      } else if (lost > 0) {
        move.falls.push_back({{row, column}, {row + lost, column}});
        colours_[row + lost - 1][column - 1] = colour;
        colour = 0;
      }
    }
  }
  std::ranges::sort(move.falls, [](const Fall& a, const Fall& b) { return a.from.row > b.from.row; });
  // A column's emptied cells are its top rows now. Its waiting chips drop in as one block, each as far as
  // the column lost, the lowest into the lowest cell.
  std::array<int, SIZE> lost{};
  for (const Cell cell : Cells()) lost[cell.column - 1] += At(cell) == 0;
  for (const Cell cell : Cells()) {
    if (At(cell) != 0) continue;
    const int drop = lost[cell.column - 1];
    colours_[cell.row - 1][cell.column - 1] = waiting_[cell.column - 1][drop - cell.row];
    move.arrivals.push_back({cell, drop});
  }
  for (int column = 0; column < SIZE; ++column) {
    auto& chips = waiting_[column];
    std::shift_left(chips.begin(), chips.end(), lost[column]);
    for (int place = SIZE - lost[column]; place < SIZE; ++place) chips[place] = Draw(random);
  }
  --moves_;
  if (!Playable()) {
    DealBoard(random);
    move.dealt_anew = true;
  }
  return move;
}

}  // namespace game::level3
