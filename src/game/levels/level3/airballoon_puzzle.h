// The lock of the box in the wrecked air balloon: nine picture tiles in a frame, turned home by the arrows
// beside the rows and over the columns. Its win opens the box on the umbrella.
#pragma once

#include "game/levels/level3/balloon_tiles.h"
#include "game/puzzle/zone_puzzle.h"

namespace game::level3 {

class AirballoonPuzzle : public ZonePuzzle {
 public:
  // In play once the freed lock has been pressed. `opened` follows the win.
  AirballoonPuzzle(Level& level, Steps& room, Callback opened = {})
      : ZonePuzzle(level, room, "airballoon", {"clk_airballoon"}), opened_(std::move(opened)) {}

  // The tiles turn home, and a moment later the box opens.
  void Skip(const std::string& event) override;
  // Puts the start board back, in the record's "mas" too.
  void Reset(const std::string& event) override;

 private:
  void InitPuzzle() override;
  void Restore() override;
  void ShowWon() override {}  // the room shows the open box

  // "line" shifts row n to the right, "col" shifts column n down.
  void Press(const std::string& kind, int n);
  void Draw() const;
  // The lid of the box lifts, and the umbrella inside comes to light.
  Action Opens() const;

  BalloonTiles tiles_;
  Callback opened_;
};

}  // namespace game::level3
