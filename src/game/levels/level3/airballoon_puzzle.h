// The lock of the box in the wrecked air balloon: a board of nine tiles that must be turned home. Its win
// opens the box. Until the board itself is in, the box is opened by the puzzle's skip button.
#pragma once

#include <array>

#include "game/puzzle/zone_puzzle.h"

namespace game::level3 {

// The board as the lock is found, rows top to bottom: tile n is home at row (n - 1) / 3, column (n - 1) % 3.
using BalloonBoard = std::array<std::array<int, 3>, 3>;
inline constexpr BalloonBoard BALLOON_START{{{3, 1, 6}, {4, 5, 7}, {8, 9, 2}}};

class AirballoonPuzzle : public ZonePuzzle {
 public:
  // In play once the freed lock has been pressed. `opened` follows the win.
  AirballoonPuzzle(Level& level, Steps& room, Callback opened = {})
      : ZonePuzzle(level, room, "airballoon", {"clk_airballoon"}), opened_(std::move(opened)) {}

  void Skip(const std::string& event) override;
  // Puts the start board back, in the record's "mas" too.
  void Reset(const std::string& event) override;

 private:
  void InitPuzzle() override {}
  void Restore() override {}
  void ShowWon() override {}  // the room shows the open box

  // The lid of the box lifts, and the umbrella inside comes to light.
  Action Opens() const;

  Callback opened_;
};

}  // namespace game::level3
