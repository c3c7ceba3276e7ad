// The lock of the griffin's cage as the player sees it: buttons that draw back bars, and the handle they pin.
#pragma once

#include <string>

#include "game/levels/level1/cage_lock.h"
#include "game/puzzle/zone_puzzle.h"

namespace game::level1 {

class CagePuzzle : public ZonePuzzle {
 public:
  CagePuzzle(Level& level, Steps& room) : ZonePuzzle(level, room, "cage", {"clk_cage_mg"}) {}

  void Skip(const std::string& event) override;
  void Reset(const std::string& /*event*/) override { SpringBack(); }

 private:
  void InitPuzzle() override;
  void Restore() override;
  void ShowWon() override;

  void Press(int button);
  void SpringBack();
  void PullHandle();
  void Store();
  void Show() const;

  Action Retracts(int button) const;
  Action Jams(int button) const;
  // While the pointer rests on a button: its own bars, and those that lie across them raised, with the rest
  // dimmed; or, left, all bars alike.
  void Point(int button, bool pointed) const;
  Action OpensDoor() const;

  CageLock lock_;
};

}  // namespace game::level1
