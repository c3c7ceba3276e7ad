#include "game/levels/level3/chain_board.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>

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

// One column, from the top, after a chain took its marked cells: the chips left fall to the bottom in their
// order, the lowest waiting chips drop in above them, the lowest into the lowest emptied cell, and as many
// new ones from `draw` wait behind the rest. Answers how many the column lost, and for each cell the row its
// chip fell from, or FROM_ABOVE.
constexpr int FROM_ABOVE = -1;
using Column = std::array<int, ChainBoard::SIZE>;
struct Settled {
  int lost = 0;
  Column from{};
};

template <typename Draw>
Settled SettleColumn(Column& chips, const std::array<bool, ChainBoard::SIZE>& taken, Column& waiting,
                     Draw&& draw) {
  Settled settled;
  const Column before = chips;
  int at = ChainBoard::SIZE - 1;
  for (int row = ChainBoard::SIZE - 1; row >= 0; --row) {
    if (taken[row]) continue;
    chips[at] = before[row];
    settled.from[at--] = row;
  }
  settled.lost = at + 1;
  for (; at >= 0; --at) {
    chips[at] = waiting[settled.lost - 1 - at];
    settled.from[at] = FROM_ABOVE;
  }
  std::shift_left(waiting.begin(), waiting.end(), settled.lost);
  for (int place = ChainBoard::SIZE - settled.lost; place < ChainBoard::SIZE; ++place)
    waiting[place] = draw();
  return settled;
}

// The question whether a game can still be won, asked of the board as it may become. A chip that nobody has
// seen yet is 0 here, and joins a chain of any colour: each chip is cleared at most once, so letting it take
// the colour of the chain it ends in is as kind as the draws could be.
constexpr int CELLS = ChainBoard::SIZE * ChainBoard::SIZE;
constexpr int UNSEEN = 0;
constexpr int BUDGET = 20000;  // boards looked at before the answer is left at "perhaps"

// The cells of a mask, row by row from the top, can be walked one neighbour to the next, each once.
const std::array<bool, 1 << CELLS>& Walkable() {
  static const std::array<bool, 1 << CELLS> walkable = [] {
    const auto touch = [](int a, int b) {
      return a != b && std::abs(a / ChainBoard::SIZE - b / ChainBoard::SIZE) <= 1 &&
             std::abs(a % ChainBoard::SIZE - b % ChainBoard::SIZE) <= 1;
    };
    // The cells where a walk through exactly the mask can end. A longer mask is a larger number.
    std::array<std::uint16_t, 1 << CELLS> ends{};
    for (int cell = 0; cell < CELLS; ++cell) ends[1 << cell] = static_cast<std::uint16_t>(1 << cell);
    for (int mask = 1; mask < (1 << CELLS); ++mask) {
      for (int end = 0; end < CELLS; ++end) {
        if (!(ends[mask] >> end & 1)) continue;
        for (int next = 0; next < CELLS; ++next) {
          if (!(mask >> next & 1) && touch(end, next))
            ends[mask | 1 << next] |= static_cast<std::uint16_t>(1 << next);
        }
      }
    }
    std::array<bool, 1 << CELLS> result{};
    for (int mask = 0; mask < (1 << CELLS); ++mask) result[mask] = ends[mask] != 0;
    return result;
  }();
  return walkable;
}

struct Prospect {
  std::array<int, CELLS> cells{};  // row by row
  std::array<std::array<int, ChainBoard::SIZE>, ChainBoard::SIZE> waiting{};
  std::array<int, ChainBoard::COLOURS> quotas{};
  int moves = 0;

  std::uint64_t Key() const {
    std::uint64_t key = static_cast<std::uint64_t>(moves);
    for (const int quota : quotas) key = key << 4 | static_cast<std::uint64_t>(quota);
    for (const int cell : cells) key = key << 2 | static_cast<std::uint64_t>(cell);
    for (const auto& column : waiting) {
      for (const int chip : column) key = key << 2 | static_cast<std::uint64_t>(chip);
    }
    return key;
  }

  // The cells that a chain of the colour may run through.
  int Open(int colour) const {
    int mask = 0;
    for (int cell = 0; cell < CELLS; ++cell) {
      if (cells[cell] == colour || cells[cell] == UNSEEN) mask |= 1 << cell;
    }
    return mask;
  }

  // Hands every chain that could be drawn, as its cells, colour and length, to `visit`, until it answers
  // true; then answers true itself.
  template <typename Visit>
  bool AnyChain(Visit&& visit) const {
    for (int colour = 1; colour <= ChainBoard::COLOURS; ++colour) {
      const int open = Open(colour);
      for (int sub = open; sub; sub = (sub - 1) & open) {
        const int size = std::popcount(static_cast<unsigned>(sub));
        if (size >= ChainBoard::SHORTEST && Walkable()[sub] && visit(sub, colour, size)) return true;
      }
    }
    return false;
  }
  bool AnyChain() const {
    return AnyChain([](int, int, int) { return true; });
  }

  // As the board's own move does it, with what is drawn into the chutes unseen.
  Prospect After(int chain, int colour) const {
    Prospect next = *this;
    int& quota = next.quotas[colour - 1];
    quota = std::max(0, quota - std::popcount(static_cast<unsigned>(chain)));
    --next.moves;
    bool unseen = false;
    for (int column = 0; column < ChainBoard::SIZE; ++column) {
      Column chips;
      std::array<bool, ChainBoard::SIZE> taken;
      for (int row = 0; row < ChainBoard::SIZE; ++row) {
        const int cell = row * ChainBoard::SIZE + column;
        chips[row] = cells[cell];
        taken[row] = (chain >> cell & 1) != 0;
      }
      SettleColumn(chips, taken, next.waiting[column], [] { return UNSEEN; });
      for (int row = 0; row < ChainBoard::SIZE; ++row) {
        next.cells[row * ChainBoard::SIZE + column] = chips[row];
        unseen = unseen || chips[row] == UNSEEN;
      }
    }
    // A board left with no chain is dealt anew, unseen.
    if (!unseen && !next.AnyChain()) next.cells.fill(UNSEEN);
    return next;
  }
};

class Hopes {
 public:
  bool Reach(const Prospect& prospect) {
    if (std::ranges::all_of(prospect.quotas, [](int quota) { return quota == 0; })) return true;
    const int owed =
        static_cast<int>(std::ranges::count_if(prospect.quotas, [](int quota) { return quota > 0; }));
    int sum = 0;
    for (const int quota : prospect.quotas) sum += quota;
    // Each move clears one colour, and at most the whole board.
    if (owed > prospect.moves || sum > CELLS * prospect.moves) return false;
    if (++looked_ > BUDGET) return true;
    const std::uint64_t key = prospect.Key();
    if (lost_.contains(key)) return false;
    struct Choice {
      int chain, colour, size;
    };
    std::vector<Choice> choices;
    prospect.AnyChain([&choices](int chain, int colour, int size) {
      choices.push_back({chain, colour, size});
      return false;
    });
    // The likeliest first: a colour still owed, in a long chain.
    std::ranges::stable_sort(choices, [&](const Choice& a, const Choice& b) {
      const bool a_owed = prospect.quotas[a.colour - 1] > 0;
      const bool b_owed = prospect.quotas[b.colour - 1] > 0;
      return a_owed != b_owed ? a_owed : a.size > b.size;
    });
    for (const Choice& choice : choices) {
      if (Reach(prospect.After(choice.chain, choice.colour))) return true;
    }
    lost_.insert(key);
    return false;
  }

 private:
  int looked_ = 0;
  std::unordered_set<std::uint64_t> lost_;
};

}  // namespace

bool ChainBoard::CanStillMeet() const {
  Prospect prospect;
  for (const Cell cell : Cells()) prospect.cells[(cell.row - 1) * SIZE + cell.column - 1] = At(cell);
  prospect.waiting = waiting_;
  prospect.quotas = quotas_;
  prospect.moves = moves_;
  return Hopes().Reach(prospect);
}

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
  std::array<std::array<bool, SIZE>, SIZE> taken{};  // by column
  for (const Cell cell : chain) taken[cell.column - 1][cell.row - 1] = true;

  Move move;
  std::array<Settled, SIZE> settled;
  for (int column = 0; column < SIZE; ++column) {
    Column chips;
    for (int row = 0; row < SIZE; ++row) chips[row] = colours_[row][column];
    settled[column] = SettleColumn(chips, taken[column], waiting_[column], [&] { return Draw(random); });
    for (int row = 0; row < SIZE; ++row) colours_[row][column] = chips[row];
    for (int row = SIZE - 1; row >= 0; --row) {
      const int from = settled[column].from[row];
      if (from != FROM_ABOVE && from != row)
        move.falls.push_back({{from + 1, column + 1}, {row + 1, column + 1}});
    }
  }
  std::ranges::sort(move.falls, [](const Fall& a, const Fall& b) { return a.from.row > b.from.row; });
  // A column's emptied cells are its top rows now, and its waiting chips dropped in as one block, each as far
  // as the column lost.
  for (const Cell cell : Cells()) {
    const Settled& column = settled[cell.column - 1];
    if (column.from[cell.row - 1] == FROM_ABOVE) move.arrivals.push_back({cell, column.lost});
  }
  --moves_;
  if (!Playable()) {
    DealBoard(random);
    move.dealt_anew = true;
  }
  return move;
}

}  // namespace game::level3
