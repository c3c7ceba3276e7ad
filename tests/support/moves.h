// How the test player wins each hidden-object scene and puzzle. A chapter joins the whole-game tests by
// adding its moves here, one file in moves/ for each.
#pragma once

#include <string>

#include "support/player.h"

namespace play {

// Makes one move towards the win, by pointer, from whatever state the puzzle is in: it looks at the screen or
// the saved record, and remembers nothing. `word` is the story's or the replay's: "entrymg", "entrymg_scr".
using Move = void (*)(Player& player, const std::string& word);

// `const Moves ENTRYMG("entrymg", NextMove);` in a file of moves/ makes it known.
struct Moves {
  Moves(const std::string& puzzle, Move move);
};

// One move in the open puzzle, and then waits until input is free.
void MakeMove(Player& player, const std::string& word);

// Moves until "win_<word>" is done or, in a replay, until the level is left.
void Solve(Player& player, const std::string& word);

// A move for a list of tasks: presses what the first usable hint group names, or drags its first object onto
// its second.
void FollowTaskHint(Player& player, const std::string& word);

}  // namespace play
