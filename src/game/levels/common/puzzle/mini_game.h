// The pattern of every mini-game. A mini-game keeps its rules in a plain value, its board; the class itself
// is the view: presses in, animations out, and the board saved after each move.
#pragma once

#include "game/levels/common/puzzle/puzzle_room.h"

namespace game {

class MiniGame : public PuzzleRoom {
 public:
  void Init() final;
  void PreOpen() final;
  void Open() override;
  void PreClose() override;
  void Close() override;
  void Reset(const std::string& /*event*/) override { StartOver(); }

 protected:
  MiniGame(Level& level, PuzzleDef def, Variant variant) : PuzzleRoom(level, "mg", std::move(def), variant) {}

  // Counts and records the win, once. A replay then returns to the mystery room; the story goes on with
  // AfterWin.
  void Win();
  virtual void AfterWin();
  // The room's look once it is won, live and after a load, for a game whose room stays in use.
  virtual void ShowWon() {}
};

}  // namespace game
