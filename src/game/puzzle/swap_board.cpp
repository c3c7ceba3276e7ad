/*
 * Lets the player pick two pieces and exchanges them. Init records where the layout put each
 * piece, and PlaceOf later finds a piece's position among those slots through now_. Press either
 * changes the selection or calls Swap, which updates now_ only when both moves have ended.
 */
#include "game/puzzle/swap_board.h"

#include "game/services/cursor.h"

namespace game {

void SwapBoard::Init(SwapBoardDef def) {
  def_ = std::move(def);
  for (int n = 1; n <= now_.Size(); ++n) {
    const Object piece = level_.scene[Piece(n)].OnPress([this, n] { Press(n); });
    level_.cursor.SetOnHover(piece, CURSOR_HAND);
    // Piece n still stands in slot n here, so Init must run once, before Restore or Reset moves
    // anything.
    slots_.push_back(piece->pos);
  }
}

void SwapBoard::Restore(Arrangement arrangement) {
  now_ = std::move(arrangement);
  PlacePieces();
}

void SwapBoard::Reset() {
  Select({});
  now_ = start_;
  PlacePieces();
}

Action SwapBoard::SlidesHome(double seconds, engine::Ease ease) {
  std::vector<Action> slides{Does([this] { Select({}); })};
  for (int n = 1; n <= now_.Size(); ++n) {
    slides.push_back([this, n, seconds, ease](Callback done) {
      level_.scene[Piece(n)].MoveTo(slots_[n - 1], seconds, ease, std::move(done));
    });
  }
  return Together(std::move(slides));
}

void SwapBoard::Press(int piece) {
  Sfx(def_.press_sound);
  const bool other = selected_ && selected_ != piece;
  if (other && (!def_.linked || def_.linked(now_.SlotOf(*selected_), now_.SlotOf(piece))))
    return Swap(*selected_, piece);
  Sfx(def_.select_sound);
  // Pressing the selected piece again clears the selection; with 3 selected, pressing a 5 that is
  // not linked to it selects 5.
  Select(selected_ && !other ? std::nullopt : std::optional(piece));
}

void SwapBoard::Swap(int piece, int other) {
  Select({});
  Sfx(def_.swap_sound);
  // Both ends are read before now_ changes, so each piece heads for the other's slot.
  Locked(Together({def_.move(Piece(piece), PlaceOf(piece), PlaceOf(other), false),
                   def_.move(Piece(other), PlaceOf(other), PlaceOf(piece), true)}),
         [this, piece, other] {
           now_.Swap(piece, other);
           def_.swapped();
         });
}

void SwapBoard::Select(std::optional<int> piece) {
  if (selected_) def_.highlight(Piece(*selected_), false);
  selected_ = piece;
  if (selected_) def_.highlight(Piece(*selected_), true);
}

void SwapBoard::PlacePieces() const {
  for (int n = 1; n <= now_.Size(); ++n) level_.scene[Piece(n)].SetPos(PlaceOf(n));
}

}  // namespace game
