#include "game/levels/levelext/bookshelf_puzzle.h"

#include <cmath>

namespace game::levelext {
namespace {

constexpr double LIFT_TIME = 0.05;
constexpr double LIFTED_SCALE = 1.1;
constexpr double SWAP_TIME = 0.4;
constexpr double SKIP_TIME = 0.3;
constexpr double DOORS_TIME = 0.7;
// The doors swing open on their outer hinges, and stay open, seen edge-on at the cabinet's sides.
constexpr double DOOR_X = 50;  // a door's middle, shut, either side of the cabinet's
constexpr double DOOR_OPEN_SCALE = 0.2;
constexpr double DOOR_TRAVEL = DOOR_X * (1 - DOOR_OPEN_SCALE);
// Which book passes in front: the one lifted, and in a swap the one pressed last above it.
constexpr double LIFTED_DEPTH = 5;
constexpr double PRESSED_DEPTH = 10;

}  // namespace

const std::vector<int> BookshelfPuzzle::START{1, 7, 6, 3, 8, 4, 5, 2, 9};

BookshelfPuzzle::BookshelfPuzzle(Level& level, Steps& room, Names needs)
    : ZonePuzzle(level, room, "bookshelf", std::move(needs)), board_(level, Arrangement(START)) {}

void BookshelfPuzzle::InitPuzzle() {
  board_.Init({
      .pieces = "spr_bookshelf_book",
      .press_sound = "aud_clk_book",
      .swap_sound = "aud_replace_book",
      .highlight = [this](const auto& book, bool selected) { Highlight(book, selected); },
      .move = [this](const auto& book, Vec2, Vec2 to, bool pressed) { return Moves(book, to, pressed); },
      .swapped = [this] { board_.Now().Solved() ? Win(Opens(), [this] { SaveSolved(); }) : Save(); },
  });
}

void BookshelfPuzzle::Restore() {
  board_.Restore(Record().Get("state"));
  Save();
}

int BookshelfPuzzle::SlotOf(int book) const {
  if (Done(WinStep())) return book;
  return Arrangement::Read(Record().Get("state"), Arrangement(START)).SlotOf(book);
}

void BookshelfPuzzle::Shelve(int book, Vec2 at, const std::vector<int>& to_come) {
  // Brought by way of the shelf in the room, it was not let go over a gap here.
  const auto shelf = scene["obj_bookshelf_use_books"].ScreenBounds();
  if (!shelf || !shelf->Contains(at)) return;
  const double x = scene["obj_bookshelf_minigame"].ToScreen().Inverse()(at).x;
  int nearest = book;
  for (const int other : to_come) {
    const double distance = std::abs(board_.Slot(board_.Now().SlotOf(other)).x - x);
    if (distance < std::abs(board_.Slot(board_.Now().SlotOf(nearest)).x - x)) nearest = other;
  }
  if (nearest == book) return;
  Arrangement now = board_.Now();
  now.Swap(book, nearest);
  board_.Restore(now);
  Save();
}

void BookshelfPuzzle::ShowWon() {
  Enable({"spr_bookshelf_sciencesymbol"});
  scene["obj_bookshelf_minigame"].SetInput(false);
  for (const auto& [door, side] :
       {std::pair{"spr_bookshelf_door1", -1}, std::pair{"spr_bookshelf_door2", 1}}) {
    scene[door].Stop(Track::POS_X).Stop(Track::SCALE_X);
    scene[door].SetX(side * (DOOR_X + DOOR_TRAVEL)).SetScale(Vec2{-side * DOOR_OPEN_SCALE, 1});
  }
  Delete({"obj_bookshelf_clk_doors"});
}

void BookshelfPuzzle::Skip(const std::string&) {
  Win(InOrder({board_.SlidesHome(SKIP_TIME, SMOOTH), Opens()}), [this] { SaveSolved(); });
}

// A book that was lifted drops back at once.
void BookshelfPuzzle::Reset(const std::string&) {
  board_.Reset();
  for (int book = 1; book <= static_cast<int>(START.size()); ++book)
    scene[board_.Piece(book)].Stop(Track::SCALE).SetScale(1);
  Save();
}

void BookshelfPuzzle::Highlight(const std::string& book, bool selected) const {
  const Object object = scene[book];
  if (selected) object.SetDepth(LIFTED_DEPTH);
  const double from = object->scale.x;
  object.Animate(Track::SCALE, {{0, LINEAR, from}, {LIFT_TIME, SMOOTH, selected ? LIFTED_SCALE : 1.0}});
}

Action BookshelfPuzzle::Moves(const std::string& book, Vec2 to, bool pressed) const {
  const Action slide = MovesTo(book, to, SWAP_TIME, SMOOTH);
  if (!pressed) return slide;
  return InOrder({Does([this, book] { scene[book].SetDepth(PRESSED_DEPTH); }), slide});
}

Action BookshelfPuzzle::Opens() const {
  std::vector<Action> swings;
  for (const auto& [door, side] :
       {std::pair{"spr_bookshelf_door1", -1}, std::pair{"spr_bookshelf_door2", 1}}) {
    swings.push_back(
        AnimatesBy(door, Track::POS_X, {{0, SMOOTH, 0.0}, {DOORS_TIME, SMOOTH, side * DOOR_TRAVEL}}));
    swings.push_back(Animates(door, Track::SCALE_X,
                              {{0, SMOOTH, -side * 1.0}, {DOORS_TIME, SMOOTH, -side * DOOR_OPEN_SCALE}}));
  }
  return InOrder({Sounds("aud_win_bookshelf"), Together(std::move(swings))});
}

void BookshelfPuzzle::Save() { EditRecord()["state"] = board_.Now().Write(); }

// Won, by play or by the skip, the shelf stands in order.
void BookshelfPuzzle::SaveSolved() {
  std::vector<int> home(START.size());
  for (std::size_t book = 0; book < home.size(); ++book) home[book] = static_cast<int>(book) + 1;
  EditRecord()["state"] = Arrangement(home).Write();
}

}  // namespace game::levelext
