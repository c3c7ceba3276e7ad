// The pattern of a puzzle that is played inside a zoom zone, or in its room's own view. Like a mini-game it
// keeps its rules in a plain value and is itself the view. Its room holds it and names it in the zone's
// `ZoneDef::puzzle`, or hosts it in its own view; the zone or the room's visits then call its hooks, and the
// room passes `Skip` and `Reset` on to it by its win step.
#pragma once

#include <string>

#include "game/kernel/room.h"
#include "game/story/steps.h"

namespace game {

class ZonePuzzle : public Module, public PuzzleInZone, protected Stagecraft {
 public:
  // Declares the win step. `loc` shows the win in the room's view. Without a zone the puzzle lies in the
  // room's own view, and comes and goes with the room's visits.
  void Init(Zone zone, Callback loc);

  // The hooks of its view: the puzzle's buttons come and go with it.
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void StopActions(const std::string& /*event*/) final { StopOwnActions(); }
  // Brings up the buttons in the open view, when the last of the needs has just been done.
  void Begin();

  std::string WinStep() const override { return "win_" + word_; }
  bool InPlay() const { return AllDone(needs_) && !Done(WinStep()) && !unrecorded_; }

 protected:
  // The puzzle "cage" lies in "zz_cage" and is won in "win_cage". It is in play once `needs` are done.
  ZonePuzzle(Level& level, Steps& room, std::string word, Names needs);

  // Binds handlers and builds what the layout lacks. The profile is not loaded yet.
  virtual void InitPuzzle() = 0;
  // Every opening of its view until the win, in play or not: shows the saved state. The record may hold
  // anything; what is missing or impossible becomes the start state.
  virtual void Restore() = 0;
  // The view's look once it is won, live and after a load.
  virtual void ShowWon() = 0;

  // Plays the finale under the input lock, then counts and records the win, and then does `then`.
  void Win(const Action& finale, Callback then = {});
  // The same, but the win is recorded only by `RecordWin`, once what `then` begins has played. Meanwhile the
  // puzzle is out of play, and a game left then finds it again as it stood before the winning move.
  void WinUnrecorded(const Action& finale, Callback then);
  void RecordWin();
  bool AwaitsRecord() const { return unrecorded_ && !Done(WinStep()); }
  // A press handler, with the hand cursor over the object.
  void OnPress(const std::string& object, Callback press) const;

  // The win step's record, which also holds the saved state. Keep no reference to it.
  const Value& Record() const;
  Value& EditRecord();

 private:
  Steps& room_;
  Zone zone_ = nullptr;  // none: the room's own view
  std::string word_;
  Names needs_;
  bool unrecorded_ = false;  // won in this level run, and not yet recorded
};

}  // namespace game
