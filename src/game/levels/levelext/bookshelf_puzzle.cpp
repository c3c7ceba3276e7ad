#include "game/levels/levelext/bookshelf_puzzle.h"

namespace game::levelext {
namespace {

constexpr double LIFT_TIME = 0.05;
constexpr double LIFTED_SCALE = 1.1;
constexpr double SWAP_TIME = 0.4;
constexpr double SKIP_TIME = 0.3;
constexpr double DOORS_TIME = 0.7;
constexpr double DOOR_TRAVEL = 200;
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

void BookshelfPuzzle::ShowWon() {
  Enable({"spr_bookshelf_sciencesymbol"});
  scene["obj_bookshelf_minigame"].SetInput(false);
  Delete({"obj_bookshelf_doors"});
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
  const Keys apart{{0, SMOOTH, 0.0}, {DOORS_TIME, SMOOTH, DOOR_TRAVEL}};
  const Keys other_way{{0, SMOOTH, 0.0}, {DOORS_TIME, SMOOTH, -DOOR_TRAVEL}};
  return InOrder(
      {Sounds("aud_win_bookshelf"), Together({AnimatesBy("spr_bookshelf_door1", Track::POS_X, apart),
                                              AnimatesBy("spr_bookshelf_door2", Track::POS_X, other_way)})});
}

void BookshelfPuzzle::Save() { EditRecord()["state"] = board_.Now().Write(); }

// Won, by play or by the skip, the shelf stands in order.
void BookshelfPuzzle::SaveSolved() {
  std::vector<int> home(START.size());
  for (std::size_t book = 0; book < home.size(); ++book) home[book] = static_cast<int>(book) + 1;
  EditRecord()["state"] = Arrangement(home).Write();
}

}  // namespace game::levelext
