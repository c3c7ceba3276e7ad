// The battle with the lich, fought on a board in his chamber: six seals to be set on their places, in two
// rounds. After the first the lich reels under Corvessa's blow and the chains bind him again; after the
// second he is beaten.
#pragma once

#include <array>
#include <optional>

#include "game/levels/levelext/battle_board.h"
#include "game/puzzle/zone_puzzle.h"

namespace game::levelext {

class BattlePuzzle : public ZonePuzzle {
 public:
  // It is in play once the lich has spoken and the chains have bound him. `won` follows the last round's
  // win, once it is recorded.
  BattlePuzzle(Level& level, Steps& room, Callback won);

  // The battle's start, as the chains bind the lich: the first round, saved.
  void Start();

  void Skip(const std::string& event) override;
  void Reset(const std::string& event) override;

 private:
  void InitPuzzle() override;
  void Restore() override;
  void ShowWon() override;

  void Press(int place);
  void PressTurn(int sixths);
  // Both turn buttons, beside the selected polygon.
  void PlaceTurns(int place) const;
  void MoveEnded();
  // Draws the round's board, and tells whether a place has newly come home.
  bool Draw() const;
  void ShowSelection() const;
  void Deselect();
  void Save();

  // The round's win, under the input lock, after `lead_in`.
  void WinRound(const Action& lead_in = {});
  Action StrikesFirst();
  Action StrikesLast() const;
  void BeginSecondRound();
  // A win cut short: the lich and the board as the last move left them.
  void ComeBack();

  Action Slides(int place, int to) const;
  Action ShowsTurn(bool shown) const;
  std::string Piece(int place) const;
  std::string Glow(int place) const { return Piece(place) + "_focus"; }

  BattleBoard board_ = BattleBoard::Start(1);
  std::optional<int> selected_;
  bool turned_ = false;  // the selected seal has been turned since it was selected
  std::array<Vec2, BattleBoard::PLACES> places_{};
  Callback won_;
};

}  // namespace game::levelext
