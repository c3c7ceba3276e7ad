/*
 * Keeps one move function for each puzzle and wins a puzzle by calling it over and over. Moves
 * objects fill the table as they are constructed, MakeMove looks the puzzle up, and Solve repeats
 * that within a limit.
 */
#include "support/moves.h"

#include <map>

namespace play {
namespace {

constexpr int MOST_MOVES = 1000;

std::map<std::string, Move>& MovesByPuzzle() {
  // Built on first use, so it exists whichever file's constant registers first during static
  // initialization.
  static std::map<std::string, Move> table;
  return table;
}

}  // namespace

Moves::Moves(const std::string& puzzle, Move move) { MovesByPuzzle()[puzzle] = move; }

void MakeMove(Player& player, const std::string& word) {
  // Without "_scr", find gives npos and substr keeps the whole word, so story and replay share an
  // entry.
  const auto move = MovesByPuzzle().find(word.substr(0, word.find("_scr")));
  if (move == MovesByPuzzle().end()) player.GiveUp("no moves are known for " + word);
  move->second(player, word);
  player.WaitUntilFree();
}

void Solve(Player& player, const std::string& word) {
  const std::string level = player.Level();
  for (int moves = 0; player.Level() == level && !player.Done("win_" + word); ++moves) {
    if (moves == MOST_MOVES) player.GiveUp("the moves do not win " + word);
    MakeMove(player, word);
  }
}

void FollowTaskHint(Player& player, const std::string&) {
  const Value tasks = player.Drive().Tasks();
  for (const Value& task : tasks.Items()) {
    for (const Value& group : task.Get("hint").Items()) {
      const std::string first = group.At(0).Text().value_or("");
      if (!player.CanPress(first)) continue;
      const bool dragged = group.Items().size() == 2 && player.Drive().Object(first).Get("draggable").IsSet();
      return dragged ? player.Drag(first, *group.At(1).Text()) : player.Click(first);
    }
  }
  player.Settle();  // nothing can be done just now
}

}  // namespace play
