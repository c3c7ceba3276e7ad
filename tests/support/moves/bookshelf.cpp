// The bookshelf: a book left lifted is put down first; then the first book that stands out of place changes
// with the book on its slot. The books' places on the shelf, and the lifted one, are what the player sees.
#include <algorithm>

#include "engine/format.h"
#include "support/moves.h"

namespace play {
namespace {

constexpr int BOOKS = 9;
constexpr double LIFT_TIME = 0.1;  // a book lifts or drops well within this

std::string Book(std::ptrdiff_t n) { return engine::Format("spr_bookshelf_book{}", n); }

void NextMove(Player& player, const std::string&) {
  player.Wait(LIFT_TIME);
  for (int n = 1; n <= BOOKS; ++n) {
    if (player.Drive().Object(Book(n)).Get("scale_x").Number().value_or(1) > 1.001)
      return player.Click(Book(n));
  }
  std::vector<std::pair<double, int>> by_x;
  for (int n = 1; n <= BOOKS; ++n) by_x.emplace_back(player.Center(Book(n)).x, n);
  std::ranges::sort(by_x);
  std::vector<int> slots(BOOKS);
  for (int slot = 1; slot <= BOOKS; ++slot) slots[by_x[slot - 1].second - 1] = slot;
  int n = 1;
  while (n < BOOKS && slots.at(n - 1) == n) ++n;
  player.Click(Book(n));
  player.Click(Book(std::ranges::find(slots, n) - slots.begin() + 1));
}

const Moves BOOKSHELF("bookshelf", NextMove);

}  // namespace
}  // namespace play
