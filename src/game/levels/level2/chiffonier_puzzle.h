// The chiffonier's box in the house: twelve dials along a track, and a dragonfly that walks it as it joins
// up.
#pragma once

#include "game/levels/level2/dial_path.h"
#include "game/puzzle/zone_puzzle.h"

namespace game::level2 {

class ChiffonierPuzzle : public ZonePuzzle {
 public:
  // In play once the three gears are in the chiffonier. `opened` follows the win.
  ChiffonierPuzzle(Level& level, Steps& room, Callback opened = {})
      : ZonePuzzle(level, room, "chiffonier", {"use_gear1", "use_gear2", "use_gear3"}),
        opened_(std::move(opened)) {}

  void Skip(const std::string& event) override;
  void Reset(const std::string& event) override;

 private:
  void InitPuzzle() override;
  void Restore() override;
  void ShowWon() override {}  // the box closes, and its gate goes

  void Press(int dial);
  void Glow(int dial, double alpha) const;
  // The dragonfly walks on; then input is free again, or the box opens.
  void Walk();
  void Show() const;
  void Save();

  Action Turns(int dial) const;
  Action Flies(const std::vector<int>& dials) const;

  DialPath path_;
  Callback opened_;
};

}  // namespace game::level2
