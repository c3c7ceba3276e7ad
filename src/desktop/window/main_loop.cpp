#include "desktop/window/main_loop.h"

#include <malloc.h>

#include <thread>
#include <utility>

#include "desktop/audio/mixer.h"
#include "desktop/window/virtual_keys.h"
#include "desktop/window/ways_out.h"
#include "desktop/window/window.h"
#include "engine/engine.h"
#include "engine/format.h"
#include "engine/frame_costs.h"
#include "engine/log.h"
#include "engine/notices.h"
#include "engine/pictures.h"
#include "engine/pointer.h"
#include "engine/settings.h"

namespace desktop {
namespace {

using engine::Engine;

constexpr std::chrono::nanoseconds STEP{static_cast<std::int64_t>(Engine::STEP * 1e9)};
// After a longer stall the game loses the time, and does not leap.
constexpr int MAX_TICKS_A_FRAME = 5;
constexpr int FRAMES_A_LOOK_AHEAD = 8;
constexpr int MINIMISED_WAIT_MS = 500;
// What the last level left behind goes back to the system, so that the memory held does not grow with the
// levels played. Not in the frame that loads the level, which is long enough, but beside the ones after it:
// the menu has no black frame to hide it in.
constexpr int FRAMES_BEFORE_TRIM = 2;
// And within a level, every few seconds, what the rooms left since then: the pictures, texts and sounds of
// a room are many small pieces, whose free room the heap would otherwise keep. It takes a few milliseconds.
constexpr int FRAMES_BETWEEN_TRIMS = 300;
// While pictures are rasterised, more often: each leaves its source's tree behind as it ends, and the next
// would otherwise be rasterised beside that free room, at the fullest moments of a level.
constexpr int FRAMES_BETWEEN_TRIMS_WHILE_RASTERISING = 20;
// At a change of level, the pictures under way are finished before the next level is read, for this long at
// most: the frame that reads a level is long anyway.
constexpr std::chrono::milliseconds LONGEST_WAIT_BEFORE_LOADING{100};
// A frame that takes longer is logged with what its thread did.
constexpr std::chrono::milliseconds LONG_FRAME{25};

}  // namespace

MainLoop::MainLoop(Engine& engine, Window& window, Mixer* mixer)
    : engine_(engine), window_(window), mixer_(mixer), renderer_(engine.pictures, engine.log) {
  WatchForHangUp();
  // The next level's layouts may give the same resource paths other pictures.
  level_loaded_ =
      engine.bus.Subscribe<engine::LevelLoadedNotice>([this](auto) { window_.ReleasePictures(); });
  level_loading_ = engine.bus.Subscribe<engine::LevelLoadingNotice>([this](auto) {
    renderer_.PauseRasterising(std::chrono::steady_clock::now() + LONGEST_WAIT_BEFORE_LOADING);
  });
  level_started_ = engine.bus.Subscribe<engine::LevelStartedNotice>([this](auto) {
    renderer_.ResumeRasterising();
    frames_to_trim_ = FRAMES_BEFORE_TRIM;
  });
}

void MainLoop::Run() {
  const DisplayLossGuard save_on_loss([this] { engine_.Close(); });
  next_tick_ = Clock::now();
  engine::FrameCosts costs;
  while (!engine_.QuitRequested() && !HungUp() && !WindowLost()) {
    if (minimised_) {
      SDL_WaitEventTimeout(nullptr, MINIMISED_WAIT_MS);
    } else {
      std::this_thread::sleep_until(next_tick_);
    }
    const Clock::time_point start = Clock::now();
    costs.Restart();
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
    if (minimised_) continue;
    Advance();
    DrawFrame();
    const Clock::duration took = Clock::now() - start;
    if (took > LONG_FRAME) {
      engine_.log.Write(engine::Format("a long frame, {:.1f} ms: {}",
                                       std::chrono::duration<double, std::milli>(took).count(),
                                       costs.Describe()));
    }
  }
}

void MainLoop::Handle(const SDL_Event& event) {
  const engine::Costing costing(engine::Cost::INPUT);
  switch (event.type) {
    case SDL_QUIT: return engine_.RequestQuit();  // also what SIGTERM and SIGINT become
    case SDL_WINDOWEVENT: return HandleWindowEvent(event.window);
    case SDL_MOUSEMOTION: return engine_.Move(KeptOnScreen(FieldPoint(event.motion.x, event.motion.y)));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return HandleButton(event.button);
    case SDL_KEYDOWN: return HandleKey(event.key);
    case SDL_TEXTINPUT: return engine_.Type(event.text.text);
  }
}

void MainLoop::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED: return SetMinimised(true);
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return SetMinimised(false);
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: return window_.Invalidate();
    case SDL_WINDOWEVENT_LEAVE:
      if (!button_down_) engine_.PointerLeft();
  }
}

void MainLoop::HandleButton(const SDL_MouseButtonEvent& event) {
  if (event.button != SDL_BUTTON_LEFT) return;
  const engine::Vec2 point = FieldPoint(event.x, event.y);
  if (event.state == SDL_PRESSED) {
    // The black bars take no presses.
    button_down_ = VisibleField(engine_.Width()).Contains(point);
    if (button_down_) engine_.Press(point);
  } else if (std::exchange(button_down_, false)) {
    engine_.Release(KeptOnScreen(point));
  }
}

void MainLoop::HandleKey(const SDL_KeyboardEvent& event) {
  const SDL_Keycode key = event.keysym.sym;
  const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
  // The desktop's keys for full screen do what the options' switch does, so the switch and the setting
  // follow.
  if (key == SDLK_F11 || (enter && (event.keysym.mod & KMOD_ALT))) {
    if (!event.repeat) engine_.SetFullscreen(!engine_.GetSettings().fullscreen);
    return;
  }
  if (key == SDLK_F1 && (event.keysym.mod & KMOD_ALT)) {
    if (!event.repeat) engine_.ToggleConsole();
    return;
  }
  const auto code = VirtualKey(key);
  if (code && (!event.repeat || code == engine::KEY_BACKSPACE)) engine_.Key(*code);
}

void MainLoop::SetMinimised(bool minimised) {
  if (std::exchange(minimised_, minimised) == minimised) return;
  engine_.bus.Send(engine::ApplicationPausedNotice{minimised});
  if (mixer_) mixer_->SetSuspended(minimised);
  next_tick_ = Clock::now();
}

engine::Vec2 MainLoop::FieldPoint(int x, int y) const {
  const engine::Vec2 pixel = engine::Vec2{1.0 * x, 1.0 * y} * window_.PixelsPerPoint();
  return window_.GetViewport(engine_.Width()).to_screen.Inverse()(pixel);
}

engine::Vec2 MainLoop::KeptOnScreen(engine::Vec2 point) const {
  const engine::Rect field = VisibleField(engine_.Width());
  return {std::clamp(point.x, field.x, field.x + field.w - 1),
          std::clamp(point.y, field.y, field.y + field.h - 1)};
}

void MainLoop::Advance() {
  const Clock::time_point now = Clock::now();
  next_tick_ = std::max(next_tick_, now - (MAX_TICKS_A_FRAME - 1) * STEP);
  for (; next_tick_ <= now; next_tick_ += STEP) Tick();
}

void MainLoop::Tick() {
  const engine::Costing costing(engine::Cost::TICK);
  engine_.Tick();
  if (!mixer_) return;
  const engine::Costing sound(engine::Cost::SOUND);
  mixer_->SetPlace(Mixer::PlaceOf(engine_.pointer.Position().x));
  mixer_->Update(Engine::STEP);
}

void MainLoop::DrawFrame() {
  // What a burst of rasterising took beside its pictures goes back as soon as the burst ends.
  const bool busy = renderer_.Busy();
  if (std::exchange(rasterising_, busy) && !busy && frames_to_trim_ > 1) frames_to_trim_ = 1;
  if (busy) frames_to_trim_ = std::min(frames_to_trim_, FRAMES_BETWEEN_TRIMS_WHILE_RASTERISING);
  if (frames_to_trim_ > 0 && --frames_to_trim_ == 0) {
    // It takes up to a few milliseconds, which the frame does not wait for: while the last one is still
    // under way, the next frame asks again.
    if (trimming_.valid() && trimming_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      frames_to_trim_ = 1;
    } else {
      frames_to_trim_ = FRAMES_BETWEEN_TRIMS;
      trimming_ = trimmer_.Submit([] { malloc_trim(0); });
    }
  }
  if (window_.TakeReleaseRequest()) renderer_.ReleasePictures();
  {
    const engine::Costing costing(engine::Cost::DRAW_LIST);
    const engine::Pictures::Hold hold(engine_.pictures);
    engine_.Draw(list_);
  }
  const Viewport viewport = window_.GetViewport(engine_.Width());
  // The window's pixels are painted into when they are kept as the renderer's are.
  const std::optional<PixelRows> pixels = window_.Pixels();
  if (pixels && window_.TakeInvalid()) renderer_.RepaintAll();
  const auto changed =
      renderer_.Render(list_, viewport, engine_.GetSettings().gamma, Patience::KEEP_PACE, pixels);
  {
    const engine::Costing presenting(engine::Cost::PRESENT);
    if (pixels && renderer_.Screen().Width() == 0) {
      window_.Present(changed);
    } else {
      window_.Present(renderer_.Screen(), changed);
    }
  }
  cursor_.Update(engine_, viewport.scale / window_.PixelsPerPoint());
  if (frames_++ % FRAMES_A_LOOK_AHEAD == 0) looking_ahead_for_ = 1;
  if (looking_ahead_for_ > 0) {
    // It waits for no source being written out on another thread, which can take a large picture's tens
    // of milliseconds: while one is, a later frame looks ahead, and the last that may waits.
    const engine::Costing costing(engine::Cost::LOOK_AHEAD);
    std::optional<engine::DrawList> upcoming;
    {
      const engine::Pictures::Hold hold(engine_.pictures, std::try_to_lock);
      if (hold.Taken() || looking_ahead_for_ == FRAMES_A_LOOK_AHEAD) upcoming = engine_.UpcomingPictures();
    }
    if (upcoming) {
      renderer_.Expect(*upcoming, viewport);
      looking_ahead_for_ = 0;
    } else {
      ++looking_ahead_for_;
    }
  }
}

}  // namespace desktop
