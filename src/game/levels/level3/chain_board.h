// The rules of the treasury grate's chips: a board of three by three chips in three colours. A chain runs
// through three or more chips of one colour, each a neighbour of the one before, diagonals included; taking
// it clears its chips, counts them against their colour's quota, lets the chips above fall and fills the
// board from above, with the chips that wait over each column, the lowest first. Ten chips of each colour
// must be cleared within nine moves.
//
// A deal settles everything a game can bring: what each chute will let down, in its order, and the boards
// dealt in turn whenever one is left with no group. Whatever is played, the chips come as dealt, so a deal
// is one that some play can win, and a game that no play can win any more is known as soon as it is so.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "engine/random.h"
#include "engine/value.h"
#include "game/puzzle/grid_cell.h"

namespace game::level3 {

class ChainBoard {
 public:
  static constexpr int SIZE = 3;
  static constexpr int COLOURS = 3;
  static constexpr int MOVES = 9;
  static constexpr int QUOTA = 10;
  static constexpr int SHORTEST = 3;

  // Rows count from the top and columns from the left, both from 1.
  using Cell = GridCell;
  // Every cell, row by row.
  static std::vector<Cell> Cells();
  // Any of the eight cells around.
  static bool Touch(Cell a, Cell b);

  // An empty board, until one is dealt or read.
  ChainBoard() = default;

  // A new board, nine moves, full quotas and the chips waiting over it. A dealt board has no row or column
  // of one colour, and holds a group of at least three chips of one colour; and the plainest sound play wins
  // the game, long chains of the colours still owed.
  static ChainBoard Deal(engine::Random& random);
  // The board, the moves left, the quotas, the chips still to come down each chute and the boards still to
  // be dealt, as the grate's record keeps them. Anything impossible, or a game with no move left, deals
  // anew; what a record lacks of the chutes or the boards to come is drawn.
  static ChainBoard Read(const engine::Value& record, engine::Random& random);
  // Into the record, beside whatever else it holds.
  void Write(engine::Value& record) const;

  int At(Cell cell) const { return colours_[cell.row - 1][cell.column - 1]; }
  // The chips over a column that drop in next: 0 is the lowest, the first to come.
  int Waiting(int column, int place) const {
    return chutes_[column - 1][std::min(dropped_[column - 1] + place, CHUTE - 1)];
  }
  // How many chips a chute has let down in this game, and how many boards were dealt in place of one with
  // no group left.
  int Dropped(int column) const { return dropped_[column - 1]; }
  int Redealt() const { return redealt_; }
  int MovesLeft() const { return moves_; }
  int Quota(int colour) const { return quotas_[colour - 1]; }
  bool Met() const;

  // The chip and every chip that a walk over neighbours of its colour reaches from it.
  std::vector<Cell> Group(Cell cell) const;
  bool Playable() const;
  // Whether the chain is one to take: long enough, of one colour, no chip twice, each touching the last.
  bool Takes(const std::vector<Cell>& chain) const;
  // Whether taking it would meet every quota.
  bool Wins(const std::vector<Cell>& chain) const;
  // Whether some play can still meet every quota in the moves left, with the chips as they will come. A
  // question too long to settle within its budget of boards counts as true.
  bool CanStillMeet() const;

  // What a taken chain did to the board.
  struct Fall {
    Cell from, to;
  };
  struct Arrival {
    Cell to;
    int drop;  // the rows it falls from above the board: as many as its column lost
  };
  struct Move {
    std::vector<Fall> falls;        // from the bottom up
    std::vector<Arrival> arrivals;  // row by row
    bool dealt_anew = false;        // the refilled board had no group left, and another was dealt
  };
  // Clears the chain, lowers its colour's quota (never below 0), lets the chips fall, brings in the waiting
  // ones, with the next from the chute waiting in their place, and spends a move. A chain that is not taken
  // changes nothing. A board left with no group gives way to the next dealt one, under the same chutes.
  std::optional<Move> Take(const std::vector<Cell>& chain);

  friend bool operator==(const ChainBoard&, const ChainBoard&) = default;

  // The most chips a chute can let down in a game: a whole column at every move.
  static constexpr int CHUTE = SIZE * MOVES;
  using Grid = std::array<std::array<int, SIZE>, SIZE>;

 private:
  static int Draw(engine::Random& random);
  template <typename Ask>
  bool AskFuture(Ask&& ask) const;
  bool Winnable() const;
  bool WonByLongChains() const;
  static Grid DealGrid(engine::Random& random);
  void DrawChutes(engine::Random& random, int from);
  void DrawBoards(engine::Random& random, int from);

  Grid colours_{};
  std::array<std::array<int, CHUTE>, SIZE> chutes_{};  // by column, in the order they come down
  std::array<int, SIZE> dropped_{};                    // by column, how many have come down
  std::array<Grid, MOVES> boards_{};                   // dealt in turn when a board has no group left
  int redealt_ = 0;
  int moves_ = MOVES;
  std::array<int, COLOURS> quotas_{QUOTA, QUOTA, QUOTA};
};

}  // namespace game::level3
