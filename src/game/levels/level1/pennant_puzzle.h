// The hall's painted pennant: six shuffled strips to swap until the picture is whole.
#pragma once

#include "game/puzzle/swap_board.h"
#include "game/puzzle/zone_puzzle.h"

namespace game::level1 {

class PennantPuzzle : public ZonePuzzle {
 public:
  PennantPuzzle(Level& level, Steps& room, Names needs);

  void Skip(const std::string& event) override;
  void Reset(const std::string& event) override;

 private:
  void InitPuzzle() override;
  void Restore() override;
  void ShowWon() override;

  Action Slides(const std::string& strip, Vec2 from, Vec2 to) const;
  Action Opens() const;
  void Save();

  SwapBoard board_;
};

}  // namespace game::level1
