#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/levels/levelext/bookshelf_puzzle.h"
#include "game/levels/levelext/castle_rooms.h"
#include "support/moves.h"
#include "support/story.h"

namespace play::levelext {
namespace {

using game::levelext::BookshelfPuzzle;
using testing::IsEmpty;

const std::vector<int> SOLVED{1, 2, 3, 4, 5, 6, 7, 8, 9};
const Names BOOKS_PLACED{"use_book1", "use_book2", "use_book3"};

std::string Book(int n) { return engine::Format("spr_bookshelf_book{}", n); }

std::vector<int> Saved(Player& player) {
  return player.Record("win_bookshelf").Get("state").Ints(1, 9).value_or(std::vector<int>{});
}

// The slot of each book as the hall shows the shelf from afar, by the order in which the books stand.
std::vector<int> FarShelf(Player& player) {
  std::vector<std::pair<double, int>> standing;
  for (int n = 1; n <= 9; ++n)
    standing.emplace_back(player.Center(engine::Format("spr_entryhall_bookshelf_book{}", n)).x, n);
  std::ranges::sort(standing);
  std::vector<int> slots(9);
  for (int slot = 1; slot <= 9; ++slot) slots[standing[slot - 1].second - 1] = slot;
  return slots;
}

// The three books go up one by one, each let go over its own gap, the shelf counting down what it still
// lacks; the third brings up the puzzle, with the nine in their start order.
TEST(Bookshelf, TheThirdBookStartsThePuzzleInItsStartOrder) {
  CastlePlayer shelf("entryhall", {"get_book1", "get_book2", "see_timsdialog"});
  OpenZone(shelf, "zz_bookshelf");
  EXPECT_EQ(shelf.Shelf(), BookshelfPuzzle::START);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_DOUBLE_EQ(shelf.Scene(Book(n))->alpha, 0);
    shelf.Click("obj_bookshelf_use_books");
    EXPECT_EQ(shelf.Remark(), engine::Format("bbt_bookshelf_use_book{}", 4 - n));
    EXPECT_FALSE(shelf.Sees(Player::SKIP_BUTTON));
    const std::string item = engine::Format("inv_book{}", n);
    ShowItem(shelf, item);
    shelf.DragTo(item, shelf.Center(Book(n)));
    shelf.Settle();
    EXPECT_TRUE(shelf.Done(engine::Format("use_book{}", n)));
  }
  EXPECT_TRUE(shelf.Sees(Player::SKIP_BUTTON)) << "the puzzle's frame is up";
  EXPECT_TRUE(shelf.CanPress(Book(1)));
  EXPECT_EQ(Saved(shelf), BookshelfPuzzle::START);
  shelf.LookAt("books-in", "zz_bookshelf");
  EXPECT_THAT(shelf.Misses(), IsEmpty());
}

// A book let go over another of the gaps goes into that one, which the book still to come then takes; a
// restart and the shelf seen from afar keep it there.
TEST(Bookshelf, ABookGoesIntoTheGapWhereItIsLetGo) {
  CastlePlayer shelf("entryhall", {"get_book1", "get_book2", "see_timsdialog"});
  OpenZone(shelf, "zz_bookshelf");
  shelf.DragItem("inv_book1", "obj_bookshelf_use_books");  // over slot 5, the middle: slot 6 lies nearest
  ShowItem(shelf, "inv_book2");
  shelf.DragTo("inv_book2", shelf.Center(Book(2)));  // over slot 7, where book 2 stands by its number
  shelf.Settle();
  std::vector<int> expected = BookshelfPuzzle::START;
  expected[0] = 6, expected[2] = 1;
  EXPECT_EQ(shelf.Shelf(), expected);
  EXPECT_EQ(Saved(shelf), expected);
  EXPECT_DOUBLE_EQ(shelf.Scene(Book(3))->alpha, 0) << "the book still to come is not seen to move";
  shelf.DragItem("inv_book3", "obj_bookshelf_use_books");  // one gap left: it goes there
  EXPECT_EQ(shelf.Shelf(), expected);
  shelf.Restart();
  shelf.Settle();
  EXPECT_EQ(FarShelf(shelf), expected);
  OpenZone(shelf, "zz_bookshelf");
  EXPECT_EQ(shelf.Shelf(), expected);
  EXPECT_THAT(shelf.Misses(), IsEmpty());
}

// Won by swaps alone: a book pressed twice stays put, any two change places, the order outlasts a restart,
// and the last swap opens the doors on the science symbol. The shelf's click area wins nothing. From afar
// the books stand as they do close by.
TEST(Bookshelf, SwapsPutTheBooksInOrderAndOpenTheDoors) {
  CastlePlayer shelf("entryhall", BOOKS_PLACED);
  OpenZone(shelf, "zz_bookshelf");
  shelf.Click(Book(5));
  shelf.Click(Book(5));
  shelf.WaitUntilFree();
  EXPECT_EQ(shelf.Shelf(), BookshelfPuzzle::START);
  EXPECT_FALSE(shelf.CanPress("obj_bookshelf_clk"))
      << "the shelf's area only shows the hint: a press wins nothing";

  shelf.Click(Book(2));
  shelf.Click(Book(9));  // far apart
  shelf.WaitUntilFree();
  std::vector<int> expected = BookshelfPuzzle::START;
  std::swap(expected[1], expected[8]);
  EXPECT_EQ(shelf.Shelf(), expected);
  EXPECT_EQ(Saved(shelf), expected);
  shelf.LookAt("mid-play");
  shelf.CloseZones();
  EXPECT_EQ(FarShelf(shelf), expected);
  EXPECT_FALSE(shelf.Sees(Player::SKIP_BUTTON)) << "the frame leaves with the zone";
  OpenZone(shelf, "zz_bookshelf");
  EXPECT_TRUE(shelf.Sees(Player::SKIP_BUTTON));
  EXPECT_EQ(shelf.Shelf(), expected);

  shelf.Restart();
  EXPECT_EQ(FarShelf(shelf), expected);
  OpenZone(shelf, "zz_bookshelf");
  EXPECT_EQ(shelf.Shelf(), expected);
  EXPECT_TRUE(shelf.Sees(Player::SKIP_BUTTON));
  Solve(shelf, "bookshelf");
  shelf.Settle();
  EXPECT_TRUE(shelf.Done("win_bookshelf"));
  EXPECT_EQ(Saved(shelf), SOLVED);
  // The doors stand swung open at the cabinet's sides, and say nothing more.
  const auto doors_apart = [&shelf] {
    return shelf.Scene("spr_bookshelf_door1")->pos.x < -80 && shelf.Scene("spr_bookshelf_door2")->pos.x > 80;
  };
  EXPECT_TRUE(doors_apart());
  EXPECT_TRUE(shelf.Sees("spr_bookshelf_door1"));
  EXPECT_FALSE(shelf.Exists("obj_bookshelf_clk_doors"));
  EXPECT_FALSE(shelf.Sees(Player::SKIP_BUTTON));
  EXPECT_THAT(shelf.Zones(), testing::ElementsAre("zz_bookshelf")) << "the zone stays open";
  shelf.LookAt("won", "zz_bookshelf");
  DoStep(shelf, "get_sciencesymbol");
  EXPECT_THAT(shelf.Inventory(), testing::Contains("inv_sciencesymbol"));
  EXPECT_TRUE(shelf.Sees("spr_entryhall_bookshelf_owl")) << "the brass owl is fixed on top of the shelf";
  EXPECT_TRUE(shelf.Exists("gzz_entryhall_bookshelf")) << "the shelf keeps its gate";
  shelf.CloseZones();
  EXPECT_FALSE(shelf.Exists("spr_entryhall_bookshelf_books"));
  EXPECT_EQ(FarShelf(shelf), SOLVED);

  shelf.Restart();
  OpenZone(shelf, "zz_bookshelf");
  EXPECT_EQ(shelf.Shelf(), SOLVED);
  EXPECT_TRUE(doors_apart()) << "after a load";
  EXPECT_FALSE(shelf.CanPress(Book(1)));
  EXPECT_THAT(shelf.Misses(), IsEmpty());
}

// A book lifted and left stays lifted when the shelf is opened again, and the next press swaps with it; the
// puzzle is still won from there.
TEST(Bookshelf, ABookLeftLiftedWaitsForItsSwap) {
  CastlePlayer shelf("entryhall", BOOKS_PLACED);
  OpenZone(shelf, "zz_bookshelf");
  shelf.Click(Book(2));
  shelf.Settle();
  shelf.CloseZones();
  OpenZone(shelf, "zz_bookshelf");
  EXPECT_GT(shelf.Scene(Book(2))->scale.x, 1);
  Solve(shelf, "bookshelf");
  shelf.Settle();
  EXPECT_EQ(Saved(shelf), SOLVED);
  EXPECT_TRUE(shelf.Done("win_bookshelf"));
}

// A reset puts the start order back at once, a selected book included; a skip slides the books home and
// then opens the doors.
TEST(Bookshelf, AResetBringsBackTheStartAndASkipSolvesIt) {
  CastlePlayer shelf("entryhall", BOOKS_PLACED, false);
  OpenZone(shelf, "zz_bookshelf");
  MakeMove(shelf, "bookshelf");
  EXPECT_NE(shelf.Shelf(), BookshelfPuzzle::START);
  shelf.Click(Book(4));
  shelf.Reset();
  shelf.WaitUntilFree();
  EXPECT_EQ(shelf.Shelf(), BookshelfPuzzle::START);
  EXPECT_EQ(Saved(shelf), BookshelfPuzzle::START);
  EXPECT_DOUBLE_EQ(shelf.Scene(Book(4))->scale.x, 1) << "the lifted book drops at once";

  shelf.WaitForTheSkip();
  shelf.Skip();
  shelf.Wait(0.35);
  EXPECT_EQ(shelf.Shelf(), SOLVED);
  EXPECT_FALSE(shelf.Done("win_bookshelf"));
  shelf.Settle();
  EXPECT_TRUE(shelf.Done("win_bookshelf"));
  EXPECT_EQ(Saved(shelf), SOLVED);
  EXPECT_TRUE(shelf.CanPress("spr_bookshelf_sciencesymbol"));
  EXPECT_THAT(shelf.Misses(), IsEmpty());
}

// The achievement for a puzzle won within a minute times the puzzle while it is on the screen, which for the
// shelf is while its zone is open; time spent in the hall outside does not count, and time on the shelf
// before the game was closed with it open does.
TEST(Bookshelf, ItsMinuteIsTheTimeThatTheShelfIsOpen) {
  const struct {
    double in_hall, on_shelf;
    bool counts;
    double closed_after = 0;  // on the shelf, and then as much again after the restart
  } plays[] = {{0, 5, true}, {90, 5, true}, {0, 65, false}, {0, 35, false, 35}};
  for (const auto& play : plays) {
    SCOPED_TRACE(testing::Message() << play.on_shelf << " s, closed after " << play.closed_after << " s");
    CastlePlayer shelf("entryhall", BOOKS_PLACED);
    shelf.Wait(play.in_hall);
    OpenZone(shelf, "zz_bookshelf");
    if (play.closed_after > 0) {
      shelf.Wait(play.closed_after);
      shelf.Restart();
      EXPECT_GE(shelf.Record("win_bookshelf").Get("time_passing").Number().value_or(0), play.closed_after);
      OpenZone(shelf, "zz_bookshelf");
    }
    shelf.Wait(play.on_shelf);
    Solve(shelf, "bookshelf");
    shelf.Settle();
    ASSERT_TRUE(shelf.Done("win_bookshelf"));
    const Value count = shelf.Drive().Profile().Get("achievements").Get("count");
    EXPECT_EQ(count.Get("win_mg").Int(), 1);
    EXPECT_EQ(count.Get("win_mg_one_min").Int().value_or(0), play.counts ? 1 : 0);
  }
}

}  // namespace
}  // namespace play::levelext
