// The entry hall's bookshelf: nine numbered books, three of them brought by the player, to be swapped two at
// a time until they stand in order; then the shelf's doors slide apart on the science symbol.
#pragma once

#include "game/puzzle/swap_board.h"
#include "game/puzzle/zone_puzzle.h"

namespace game::levelext {

class BookshelfPuzzle : public ZonePuzzle {
 public:
  // The slot of each book at the start: books 1 and 9 stand home, the others in two rings.
  static const std::vector<int> START;

  BookshelfPuzzle(Level& level, Steps& room, Names needs);

  // The slot that the book stands in now, as saved; its own once the puzzle is won.
  int SlotOf(int book) const;
  // A book brought to the shelf and let go at `at` on the screen, over its gaps, goes into the gap nearest
  // there: it changes places, unseen, with whichever of the books `to_come` stood in that gap.
  void Shelve(int book, Vec2 at, const std::vector<int>& to_come);

  void Skip(const std::string& event) override;
  void Reset(const std::string& event) override;

 private:
  void InitPuzzle() override;
  void Restore() override;
  void ShowWon() override;

  void Highlight(const std::string& book, bool selected) const;
  Action Moves(const std::string& book, Vec2 to, bool pressed) const;
  // The doors slide apart.
  Action Opens() const;
  void Save();
  void SaveSolved();

  SwapBoard board_;
};

}  // namespace game::levelext
