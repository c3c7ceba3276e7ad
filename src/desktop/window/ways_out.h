// The ways a game ends other than its own quit: a hang-up, a display that goes away, a save that fails at the
// last moment. Each of them still saves what can be saved, or says that it could not.
#pragma once

#include <functional>
#include <string>

namespace desktop {

// From now on a hang-up (SIGHUP) asks the game to close as its window's close button does. One that came
// before is forgotten.
void WatchForHangUp();
bool HungUp();

// While it lasts, `save` runs when the connection to the X display is lost, just before the process has to
// end. It runs inside whatever call found the loss.
class DisplayLossGuard {
 public:
  explicit DisplayLossGuard(std::function<void()> save);
  DisplayLossGuard(const DisplayLossGuard&) = delete;
  ~DisplayLossGuard();
};

// From now on a request that the X display refuses, as it does once another program has destroyed the
// game's window, asks the game to close as its window's close button does, rather than ending it at once.
void WatchForRefusals();
bool WindowLost();

// Waits until the player has read it; nothing is shown when no one is there to read it. It ends with the
// game, and a termination or an interrupt while it is shown ends the game.
void TellBeforeClosing(const std::string& title, const std::string& text);
// Why the game does not start, where there is a display to show it on; it ends with the game in the same way.
void TellBeforeStarting(const std::string& title, const std::string& text);

}  // namespace desktop
