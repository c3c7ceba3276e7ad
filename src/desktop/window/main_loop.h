// Runs an engine in real time: events in, fixed steps, frames out.
#pragma once

#include <chrono>
#include <future>

#include "desktop/drawing/renderer.h"
#include "desktop/window/mouse_cursor.h"
#include "desktop/workers.h"
#include "engine/draw_list.h"
#include "engine/message_bus.h"

namespace desktop {

class Mixer;
class Window;

class MainLoop {
 public:
  // The mixer is null when there is no sound device.
  MainLoop(engine::Engine& engine, Window& window, Mixer* mixer);

  // Returns when the game or the desktop asks to close.
  void Run();

  // What Run does in time with the clock, for a caller that keeps its own.
  void Tick();
  void DrawFrame();
  const Renderer& GetRenderer() const { return renderer_; }
  Renderer& GetRenderer() { return renderer_; }

 private:
  using Clock = std::chrono::steady_clock;

  void Handle(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleButton(const SDL_MouseButtonEvent& event);
  void HandleKey(const SDL_KeyboardEvent& event);
  void SetMinimised(bool minimised);
  engine::Vec2 FieldPoint(int x, int y) const;
  engine::Vec2 KeptOnScreen(engine::Vec2 point) const;
  void Advance();

  engine::Engine& engine_;
  Window& window_;
  Mixer* mixer_;
  Renderer renderer_;
  MouseCursor cursor_;
  engine::DrawList list_;
  engine::Subscription level_loaded_;
  engine::Subscription level_loading_;
  engine::Subscription level_started_;
  int frames_to_trim_ = 0;
  Clock::time_point next_tick_;
  unsigned frames_ = 0;
  int looking_ahead_for_ = 0;  // frames that the look-ahead has been due, while the pictures were busy
  bool button_down_ = false;
  bool minimised_ = false;
  bool rasterising_ = false;  // in the background, at the last frame
  // Gives back the memory that the last level, or the last rooms, left.
  Workers trimmer_{1};
  std::future<void> trimming_;
};

}  // namespace desktop
