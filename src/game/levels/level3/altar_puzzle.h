// The rune stones on the treasury's altar: seven stones on seven slots, joined by rays that must not cross,
// under four lights that ask for given stones side by side. Its win opens the altar's doors.
#pragma once

#include "game/levels/level3/rune_board.h"
#include "game/puzzle/zone_puzzle.h"

namespace game::level3 {

class AltarPuzzle : public ZonePuzzle {
 public:
  // In play once `needs` are done, the altar's emblems set in. With a `legend`, the doors' opening is
  // followed by it, which closes the zone and opens it again; only then do the doors' leaves slide aside, and
  // the win is recorded. A game left before that finds the runes as they were before the winning move.
  AltarPuzzle(Level& level, Steps& room, Names needs, Callback legend = {})
      : ZonePuzzle(level, room, "altar3", std::move(needs)), legend_(std::move(legend)) {}

  // The stones jump to an untangled order, and a moment later the doors open.
  void Skip(const std::string& event) override;
  // Puts the stones back where they were found, in the record's "runes_save" too.
  void Reset(const std::string& event) override;
  // The zone's hook at the end of its zoom-in: back from the legend, the leaves slide aside.
  void ZoomedIn();

 private:
  void InitPuzzle() override;
  void Restore() override;
  void ShowWon() override {}  // the room shows the open altar

  void StartDrag(int stone) const;
  void Drag(int stone) const;
  void Drop(int stone);
  // After a drop has settled: the win, or the stones kept.
  void Judge();

  // Every stone on its slot, every ray between its stones, and the colours.
  void LayOut() const;
  void LayRay(int ray) const;
  void Tint(int ray, engine::Color tint) const;
  void Paint() const;
  void Light() const;
  // The doors open, and the board fades.
  Action Opens() const;
  void Won(const Action& finale);

  RuneBoard board_;
  Callback legend_;
};

}  // namespace game::level3
