// An X server in memory, with no window manager, that the game's wide window fills exactly.
#pragma once

#include <memory>

#include "desktop/drawing/bitmap.h"
#include "support/window/child_process.h"

namespace play {

// While it lasts it is the display of this process and of those it starts. Their sound goes nowhere, and
// their logs to a folder of their own.
class VirtualDesktop {
 public:
  VirtualDesktop();
  ~VirtualDesktop();

  desktop::Bitmap Screen();
  desktop::Bitmap Screen(const desktop::PixelRect& part);
  // Of the desktop behind all windows, which a new window shows until it has drawn.
  void PaintBackground(desktop::Pixel colour);
  // Runs xdotool, which moves the real pointer and presses real keys.
  void Xdotool(std::vector<std::string> arguments);
  const ChildProcess& Server() const;

  // What a window manager would do to the one window there is.
  void FocusWindow();
  void MinimiseWindow();
  void CloseWindow();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace play
