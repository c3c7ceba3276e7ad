// The pattern of every mini-game. A mini-game keeps its rules in a plain value, its board; the class itself
// is the view: presses in, animations out, and the board saved after each move.
#pragma once

#include <optional>

#include "game/puzzle/puzzle_room.h"

namespace game {

// Where the rules or the reset button goes to make way for a board.
struct ButtonPlace {
  Vec2 shift;               // from its usual place, on the narrow screen
  bool right_edge = false;  // mirrored, it keeps to that edge of a wide screen
};

struct ButtonPlaces {
  ButtonPlace info, reset;
};

class MiniGame : public PuzzleRoom {
 public:
  void Init() final;
  void PreOpen() final;
  void Open() override;
  void PreClose() override;
  void Close() override;
  void Reset(const std::string& /*event*/) override { StartOver(); }

 protected:
  MiniGame(Level& level, PuzzleDef def, Variant variant, std::optional<ButtonPlaces> buttons = {})
      : PuzzleRoom(level, "mg", std::move(def), variant), buttons_(buttons) {}

  // Takes the buttons away, sounds the win and plays the finale if there is one, and then takes the win
  // steps: counts the win and records it, in the order of the variant, and leaves (`LeaveWon`). A win that
  // has begun does not begin again.
  void Win(const Action& finale = {});
  // The same once `lead_in` has played, as a skip's moves to the solution: the win has begun at once, and
  // the buttons, the sound and the finale wait for it.
  void WinAfter(const Action& lead_in, const Action& finale = {});
  // From the win's beginning to its record, while the lead-in and the finale play under the lock: the board
  // takes no move, skip or reset. Stopped meanwhile, as the game is left, the win has not begun.
  bool Winning() const { return winning_; }
  // The win steps alone, for a game that has played its finale itself.
  void RecordWin();
  // Where a won game goes: the story goes on with `AfterWin`, and the replay back to the mystery room. Also
  // for a game that is entered won, as after a load during its finale.
  void LeaveWon();
  // By default the exit room.
  virtual void AfterWin() { LeaveScene(); }
  // The room's look once it is won, live and after a load, for a game whose room stays in use.
  virtual void ShowWon() {}

 private:
  void CountWin();
  void PlaceButtons() const;
  void PlaceButton(const char* button, ButtonPlace place) const;

  std::optional<ButtonPlaces> buttons_;
  bool winning_ = false;
};

}  // namespace game
