#include "game/levels/level3/chain_board.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>

namespace game::level3 {
namespace {

using Grid = ChainBoard::Grid;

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

// A list of colours, into the front of `chips`, at most as many as it holds; false when anything is wrong.
template <std::size_t N>
bool ReadChips(const engine::Value& list, std::array<int, N>& chips, int& count) {
  const auto& items = list.Items();
  if (items.size() > N) return false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto colour = items[i].Int(1, ChainBoard::COLOURS);
    if (!colour) return false;
    chips[i] = *colour;
  }
  count = static_cast<int>(items.size());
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

// The question whether a game can still be won, asked of the board as it will become: the deal has settled
// every chip to come, so each play leads to one board only.
constexpr int CELLS = ChainBoard::SIZE * ChainBoard::SIZE;
constexpr int BUDGET = 300000;  // boards looked at before the answer is left at "perhaps"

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

// What a deal holds in store: the chips of each chute, in their order, and the boards dealt in turn.
struct Future {
  const std::array<std::array<int, ChainBoard::CHUTE>, ChainBoard::SIZE>& chutes;
  const std::array<Grid, ChainBoard::MOVES>& boards;
};

bool AllMet(const std::array<int, ChainBoard::COLOURS>& quotas) {
  return std::ranges::all_of(quotas, [](int quota) { return quota == 0; });
}

struct Prospect {
  const Future* future = nullptr;
  std::array<int, CELLS> cells{};  // row by row
  std::array<int, ChainBoard::SIZE> dropped{};
  int redealt = 0;
  std::array<int, ChainBoard::COLOURS> quotas{};
  int moves = 0;

  // The chips still to come follow from how many came down, so they need no place in the key.
  std::uint64_t Key() const {
    std::uint64_t key = static_cast<std::uint64_t>(moves);
    for (const int quota : quotas) key = key << 4 | static_cast<std::uint64_t>(quota);
    for (const int cell : cells) key = key << 2 | static_cast<std::uint64_t>(cell);
    for (const int count : dropped) key = key << 5 | static_cast<std::uint64_t>(count);
    return key << 4 | static_cast<std::uint64_t>(redealt);
  }

  // The cells that a chain of the colour may run through.
  int Open(int colour) const {
    int mask = 0;
    for (int cell = 0; cell < CELLS; ++cell) {
      if (cells[cell] == colour) mask |= 1 << cell;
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

  // As the board's own move does it.
  Prospect After(int chain, int colour) const {
    Prospect next = *this;
    int& quota = next.quotas[colour - 1];
    quota = std::max(0, quota - std::popcount(static_cast<unsigned>(chain)));
    --next.moves;
    for (int column = 0; column < ChainBoard::SIZE; ++column) {
      Column chips;
      std::array<bool, ChainBoard::SIZE> taken;
      for (int row = 0; row < ChainBoard::SIZE; ++row) {
        const int cell = row * ChainBoard::SIZE + column;
        chips[row] = cells[cell];
        taken[row] = (chain >> cell & 1) != 0;
      }
      const auto& chute = future->chutes[column];
      int& count = next.dropped[column];
      Column waiting;
      for (int place = 0; place < ChainBoard::SIZE; ++place) waiting[place] = Chip(chute, count + place);
      int behind = count + ChainBoard::SIZE;
      const Settled settled =
          SettleColumn(chips, taken, waiting, [&chute, &behind] { return Chip(chute, behind++); });
      count += settled.lost;
      for (int row = 0; row < ChainBoard::SIZE; ++row)
        next.cells[row * ChainBoard::SIZE + column] = chips[row];
    }
    if (!next.AnyChain()) {
      const Grid& board = future->boards[std::min(next.redealt++, ChainBoard::MOVES - 1)];
      for (int cell = 0; cell < CELLS; ++cell)
        next.cells[cell] = board[cell / ChainBoard::SIZE][cell % ChainBoard::SIZE];
    }
    return next;
  }

  // Past the end of a chute no game reaches; a chip there is as good as any.
  static int Chip(const std::array<int, ChainBoard::CHUTE>& chute, int at) {
    return at < ChainBoard::CHUTE ? chute[at] : 1;
  }
};

class Hopes {
 public:
  // Whether the answers so far were settled, not left at "perhaps" for want of budget.
  bool Sure() const { return looked_ <= BUDGET; }

  bool Reach(const Prospect& prospect) {
    if (AllMet(prospect.quotas)) return true;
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

// Whether the plainest sound play wins: at each move the chain that does most for what is still owed, the
// longest of those, and of chains alike the one that reaches least far down the board, row by row.
bool WonByLongChains(Prospect prospect) {
  while (prospect.moves > 0 && !AllMet(prospect.quotas)) {
    int best = 0, colour = 0, worth = -1;
    prospect.AnyChain([&](int chain, int of, int size) {
      const int value = 10 * std::min(size, prospect.quotas[of - 1]) + size;
      if (value > worth || (value == worth && chain < best)) best = chain, colour = of, worth = value;
      return false;
    });
    if (worth < 0) return false;
    prospect = prospect.After(best, colour);
  }
  return AllMet(prospect.quotas);
}

}  // namespace

// The game as it stands, with all that the deal holds in store, handed to `ask`.
template <typename Ask>
bool ChainBoard::AskFuture(Ask&& ask) const {
  const Future future{chutes_, boards_};
  Prospect prospect{
      .future = &future, .dropped = dropped_, .redealt = redealt_, .quotas = quotas_, .moves = moves_};
  for (int cell = 0; cell < CELLS; ++cell) prospect.cells[cell] = colours_[cell / SIZE][cell % SIZE];
  return ask(prospect);
}

bool ChainBoard::CanStillMeet() const {
  return AskFuture([](const Prospect& prospect) { return Hopes().Reach(prospect); });
}

// Only a win found within the budget counts: a deal must be one that can be won for certain.
bool ChainBoard::Winnable() const {
  return AskFuture([](const Prospect& prospect) {
    Hopes hopes;
    return hopes.Reach(prospect) && hopes.Sure();
  });
}

bool ChainBoard::WonByLongChains() const {
  return AskFuture([](const Prospect& prospect) { return game::level3::WonByLongChains(prospect); });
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

// Deals until the plainest sound play wins, long chains of what is owed; two deals in three are so. After as
// many deals as a player would never sit through, the first that some play wins is kept, or else the last,
// and the slate tells at once if it cannot be won.
ChainBoard ChainBoard::Deal(engine::Random& random) {
  constexpr int TRIES = 60;
  ChainBoard board;
  std::optional<ChainBoard> winnable;
  for (int tries = 0; tries < TRIES; ++tries) {
    board = ChainBoard();
    board.colours_ = DealGrid(random);
    board.DrawChutes(random, 0);
    board.DrawBoards(random, 0);
    if (board.WonByLongChains()) return board;
    if (!winnable && board.Winnable()) winnable = board;
  }
  return winnable.value_or(board);
}

void ChainBoard::DrawChutes(engine::Random& random, int from) {
  for (auto& chute : chutes_) std::generate(chute.begin() + from, chute.end(), [&] { return Draw(random); });
}

void ChainBoard::DrawBoards(engine::Random& random, int from) {
  std::generate(boards_.begin() + from, boards_.end(), [&] { return DealGrid(random); });
}

ChainBoard::Grid ChainBoard::DealGrid(engine::Random& random) {
  ChainBoard board;
  Grid& colours = board.colours_;
  do {
    for (auto& row : colours) std::ranges::generate(row, [&] { return Draw(random); });
    // A straight line of one colour is broken at its middle chip, until none is left.
    for (bool changed = true; changed;) {
      changed = false;
      for (auto& row : colours) {
        if (row[0] == row[1] && row[1] == row[2]) row[1] = Draw(random), changed = true;
      }
      for (int column = 0; column < SIZE; ++column) {
        if (colours[0][column] == colours[1][column] && colours[1][column] == colours[2][column])
          colours[1][column] = Draw(random), changed = true;
      }
    }
  } while (!board.Playable());
  return colours;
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
  // Each chute with what is still to come down it, the chips from before that drawn behind.
  const auto& chutes = record.Get("match3_waiting").Items();
  for (int column = 0; column < SIZE; ++column) {
    int count = 0;
    if (chutes.size() != SIZE || !ReadChips(chutes[column], board.chutes_[column], count)) count = 0;
    std::generate(board.chutes_[column].begin() + count, board.chutes_[column].end(),
                  [&] { return Draw(random); });
  }
  const auto& boards = record.Get("match3_boards").Items();
  int kept = 0;
  while (kept < static_cast<int>(boards.size()) && kept < MOVES &&
         ReadGrid(boards[kept], board.boards_[kept])) {
    ChainBoard dealt;
    dealt.colours_ = board.boards_[kept];
    if (!dealt.Playable()) break;
    ++kept;
  }
  board.DrawBoards(random, kept);
  return board;
}

// What can still come: a whole column at each move left, and a board for each.
void ChainBoard::Write(engine::Value& record) const {
  engine::Value quotas;
  for (const int quota : quotas_) quotas.Append(quota);
  record["match3_field"] = GridValue(colours_);
  record["match3_numberOfMoves"] = moves_;
  record["match3_points"] = std::move(quotas);
  engine::Value chutes;
  for (int column = 0; column < SIZE; ++column) {
    engine::Value chips;
    for (int at = dropped_[column]; at < std::min(CHUTE, dropped_[column] + SIZE * moves_); ++at)
      chips.Append(chutes_[column][at]);
    chutes.Append(std::move(chips));
  }
  record["match3_waiting"] = std::move(chutes);
  engine::Value boards;
  for (int at = redealt_; at < std::min(MOVES, redealt_ + moves_); ++at)
    boards.Append(GridValue(boards_[at]));
  record["match3_boards"] = std::move(boards);
}

bool ChainBoard::Met() const { return AllMet(quotas_); }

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

std::optional<ChainBoard::Move> ChainBoard::Take(const std::vector<Cell>& chain) {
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
    const auto& chute = chutes_[column];
    int& count = dropped_[column];
    Column waiting;
    for (int place = 0; place < SIZE; ++place) waiting[place] = Prospect::Chip(chute, count + place);
    int behind = count + SIZE;
    settled[column] =
        SettleColumn(chips, taken[column], waiting, [&] { return Prospect::Chip(chute, behind++); });
    count += settled[column].lost;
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
    colours_ = boards_[std::min(redealt_++, MOVES - 1)];
    move.dealt_anew = true;
  }
  return move;
}

}  // namespace game::level3
