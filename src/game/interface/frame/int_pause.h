// Covers the game while it is paused. On a phone it also stops the level while the game is in the background.
#pragma once

#include "game/interface/frame/widget.h"

namespace game {

class PauseOverlay : public Widget {
 public:
  explicit PauseOverlay(Level& level) : Widget(level, "int_pause", FullHand::KEEPS) {}

  void Init() override;
  void Hide();

 private:
  void Show();
  void AndroidPause(bool pause);
  void Freeze();
  void Thaw();
  void SetRunning(bool running);

  bool pause_active_ = false;  // Android: the overlay is up, and the freeze is still to come
  bool dialogue_frozen_ = false;
};

}  // namespace game
