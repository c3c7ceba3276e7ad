// The aeronaut sign's close-up, a puzzle of the chapter's composite items: once the airship symbol is on it,
// two pieces joined by a line change places, until each stands on its own symbol.
#pragma once

#include "game/kernel/module.h"
#include "game/levels/level2/sign_graph.h"
#include "game/puzzle/swap_board.h"

namespace game::level2 {

class AeronautSign : public Module, private Stagecraft {
 public:
  static constexpr char WIN_STEP[] = "win_aeronautsign";
  static constexpr char PANEL[] = "deploy_inv_aeronautsign";

  // `won` records the win, once the sign has come together.
  AeronautSign(Level& level, Callback won);

  // At the composite items' set-up.
  void Init();
  // The symbol is on the sign, and the pieces take presses.
  void SymbolPlaced();
  // Each opening of the panel, live and after a load: brings up the frame while the sign is in play.
  void Opened();
  // The frame's buttons, which the composite items pass on. They act only while this panel is open.
  void StopActions() { StopOwnActions(); }
  void Skip(const std::string& event);
  void Reset(const std::string& event);

 private:
  bool InPlay() const;
  bool PanelOpen() const;
  void Restore();
  void Swapped();
  // Every piece at home shows its light. Answers whether one has just lit.
  bool LightHome() const;
  void Save();
  Action Comes() const;
  void ShowWon() const;
  std::string Piece(int n) const { return board_.Piece(n); }

  Callback won_;
  SwapBoard board_;
};

}  // namespace game::level2
