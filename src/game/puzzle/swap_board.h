// The select-and-swap board: the player presses one piece and then another, and the two change places.
// The board keeps the arrangement and the selection; its puzzle says how they look, and what follows a swap.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/puzzle/arrangement.h"
#include "game/story/stagecraft.h"

namespace game {

struct SwapBoardDef {
  std::string pieces;       // piece n is this name with n appended, and the layout puts it in its own slot
  std::string press_sound;  // at every press
  std::string select_sound, swap_sound;
  std::function<void(const std::string& piece, bool selected)> highlight;
  // One half of a swap: the piece pressed last, or the one that was selected.
  std::function<Action(const std::string& piece, Vec2 from, Vec2 to, bool pressed)> move;
  Callback swapped;  // when input is free again
  // Two pieces change places only when this holds for their slots; a press on a piece that cannot change with
  // the selected one selects it instead. None: any two can.
  std::function<bool(int slot, int other)> linked;
};

class SwapBoard : private Stagecraft {
 public:
  SwapBoard(Level& level, Arrangement start) : Stagecraft(level), start_(start), now_(std::move(start)) {}

  // Reads the slots from the layout, and binds the pieces.
  void Init(SwapBoardDef def);

  // Both put the pieces in their slots at once. Only a reset ends the selection.
  void Restore(const Value& saved) { Restore(Arrangement::Read(saved, start_)); }
  void Restore(Arrangement arrangement);
  void Reset();
  // For a skip: every piece slides to its own slot. The arrangement stays as it is.
  Action SlidesHome(double seconds, engine::Ease ease = LINEAR);

  const Arrangement& Now() const { return now_; }
  std::string Piece(int n) const { return def_.pieces + std::to_string(n); }
  Vec2 Slot(int slot) const { return slots_[slot - 1]; }

 private:
  void Press(int piece);
  void Swap(int piece, int other);
  void Select(std::optional<int> piece);
  void PlacePieces() const;
  Vec2 PlaceOf(int piece) const { return slots_[now_.SlotOf(piece) - 1]; }

  SwapBoardDef def_;
  Arrangement start_;
  Arrangement now_;
  std::vector<Vec2> slots_;
  std::optional<int> selected_;
};

}  // namespace game
