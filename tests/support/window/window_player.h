// Plays the real executable in its window, where there is nothing to go by but the pixels.
//
// A headless twin makes each move first, which tells where to press and how the screen is to look afterwards.
// The real move is made, and if need be made again, until the window looks so. Nothing hangs on how fast the
// machine is.
#pragma once

#include "desktop/drawing/renderer.h"
#include "support/player.h"
#include "support/window/sight.h"
#include "support/window/virtual_desktop.h"

namespace play {

// The command that starts the player's game, which lies beside the running program.
Names GameCommand(const std::string& data_dir);

class WindowPlayer {
 public:
  // Starts the game, and gets as far as the main menu.
  WindowPlayer(VirtualDesktop& desktop, const std::string& data_dir);

  // Each returns when the game has come to rest, or shows a video. It throws Stuck if the window never does.
  void Click(const std::string& object);
  void Drag(const std::string& object, const std::string& target);   // held
  void Carry(const std::string& object, const std::string& target);  // a click on each
  void Type(const std::string& text);
  void SkipVideo();

  // Closes the window by its close button, and answers the game's exit status.
  int Close();
  ChildProcess& Game() { return game_; }
  // The headless twin, which has made every move so far: what it can press, the window can.
  Player& Twin() { return twin_; }

 private:
  Vec2 Reach(const std::string& object);
  const desktop::Bitmap& TwinScreen();
  Sight SightAtRest();
  void Follow(const std::string& what, const Names& gesture);

  VirtualDesktop& desktop_;
  desktop::TemporaryDir twin_data_dir_;
  Player twin_;
  desktop::Renderer renderer_;
  ChildProcess game_;
  Sight sight_;  // after the last move
};

}  // namespace play
