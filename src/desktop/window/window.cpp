/*
 * Opens the game's window through SDL and puts pixels on it by way of the window surface. A frame
 * arrives in one of two ways: the caller paints into the rows that Pixels hands out and calls the
 * Present without a bitmap, or it draws a Bitmap and passes that to the other. Both push just the
 * changed rectangles, or everything while invalid_ is set, and both note where SaveScreenshot will
 * find the frame. A change of shape is only marked at first; FitToShape carries it out once the
 * window is not fullscreen.
 */
#include "desktop/window/window.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "desktop/window/surface.h"
#include "desktop/window/ways_out.h"

namespace desktop {
namespace {

constexpr char TITLE[] = "Corvessa";
constexpr int MIN_WIDTH = 512;
constexpr int MIN_HEIGHT = 288;
constexpr double CRAMPED_SHARE = 0.92;  // of a desktop that is too small for the window's own size

// Left to itself, SDL would settle for a window that nobody can see.
std::string DriversWithADisplay() {
  // A variable that is set but empty counts as not set.
  const auto is_set = [](const char* name) { return SDL_getenv(name) && *SDL_getenv(name); };
  if (is_set("SDL_VIDEODRIVER")) return SDL_getenv("SDL_VIDEODRIVER");
  // SDL tries the list in order, so a Wayland desktop gets its X server first and native Wayland
  // only if that fails.
  if (is_set("WAYLAND_DISPLAY")) return "x11,wayland";
  if (is_set("DISPLAY")) return "x11";
  throw std::runtime_error("there is no display to open a window on");
}

// The size of a window of this shape and height, or less if the desktop has no room for it.
SDL_Point FittingSize(bool wide, double height, int display) {
  const double aspect = (wide ? engine::WIDE_WIDTH : engine::NARROW_WIDTH) / engine::FIELD_SIZE.y;
  if (SDL_Rect room; SDL_GetDisplayUsableBounds(display, &room) == 0) {
    // The half pixel matches lround below, so a width that rounds to the room's own still fits.
    // With room for 1000 by 900 and an aspect of 2, tallest is 500.25: a height of 500 stays,
    // while 600 becomes floor(460.23) = 460, and the width 920.
    const double tallest = std::min(1.0 * room.h, (room.w + 0.5) / aspect);
    if (height > tallest) height = std::floor(tallest * CRAMPED_SHARE);
  }
  return {static_cast<int>(std::lround(height * aspect)), static_cast<int>(height)};
}

}  // namespace

Window::Video::Video() {
  // SDL picks its driver inside SDL_Init, so this hint has to come before it.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, DriversWithADisplay().c_str());
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // SDL asks the window manager to switch compositing off unless told otherwise.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The click that brings the window to the front also reaches the game.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  WatchForRefusals();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("there is no display to open a window on: ") + SDL_GetError());
  }
  // X11 takes just the changed pixels from shared memory; OpenGL would copy the whole screen every frame.
  if (SDL_GetCurrentVideoDriver() == std::string_view("x11"))
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// video_ is declared before window_, so the window is destroyed first and SDL shuts down after it.
Window::Video::~Video() { SDL_Quit(); }

// The window stays hidden until Show, so that shape, fullscreen and icon can be settled before the
// player sees it.
Window::Window() {
  const SDL_Point size = FittingSize(wide_, engine::FIELD_SIZE.y, 0);
  window_.reset(SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                 SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_.get(), MIN_WIDTH, MIN_HEIGHT);
}

bool Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  // Reached only when SDL agreed, so after a refusal the flag still tells the window's real state.
  fullscreen_ = on;
  FitToShape();
  return true;
}

bool Window::SetWidescreen(bool on) {
  // Asking for the shape that is already set marks nothing, and a size the player has chosen is
  // left alone.
  if (std::exchange(wide_, on) != on) shape_outdated_ = true;
  FitToShape();
  return true;
}

void Window::FitToShape() {
  // The order of the two tests matters: in fullscreen the mark is not taken, so the change waits
  // until SetFullscreen(false) calls here again.
  if (fullscreen_ || !std::exchange(shape_outdated_, false)) return;
  int height = 0;
  SDL_GetWindowSize(window_.get(), nullptr, &height);
  // The current height is kept and the width follows from it, unless the window's present display
  // is too small.
  const SDL_Point size = FittingSize(wide_, height, SDL_GetWindowDisplayIndex(window_.get()));
  SDL_SetWindowSize(window_.get(), size.x, size.y);
}

bool Window::TakeReleaseRequest() { return std::exchange(pictures_released_, false); }

void Window::Show() { SDL_ShowWindow(window_.get()); }

void Window::SetIcon(const Bitmap& icon) {
  if (const Surface surface = StraightSurface(icon)) SDL_SetWindowIcon(window_.get(), surface.get());
}

engine::Vec2 Window::ScreenSize() const {
  // These values are the answer when SDL cannot tell the display's bounds.
  SDL_Rect screen{0, 0, engine::WIDE_WIDTH, static_cast<int>(engine::FIELD_SIZE.y)};
  SDL_GetDisplayBounds(0, &screen);
  return {1.0 * screen.w, 1.0 * screen.h};
}

Viewport Window::GetViewport(int field_width) const {
  // SDL makes a new surface after a resize, so the size is current. The surface belongs to the
  // window and must not be freed here.
  const SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (!surface) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
  return {std::max(surface->w, 1), std::max(surface->h, 1), VisibleField(field_width)};
}

double Window::PixelsPerPoint() const {
  int points = 0;
  SDL_GetWindowSize(window_.get(), &points, nullptr);
  // A window 800 units wide over a surface of 1600 pixels gives 2. The field width passed here has
  // no influence on the pixel width.
  return 1.0 * GetViewport(engine::WIDE_WIDTH).width / std::max(points, 1);
}

bool Window::SaveScreenshot(const std::string& path) {
  if (!painted_in_place_) return shown_ && shown_->WritePng(path);
  const std::optional<PixelRows> pixels = Pixels();
  if (!pixels) return false;
  Bitmap screen(pixels->width, pixels->height);
  for (int y = 0; y < screen.Height(); ++y) {
    // The top byte of an XRGB pixel means nothing, so it is filled in; otherwise the PNG could
    // come out transparent.
    std::transform(pixels->Row(y), pixels->Row(y) + screen.Width(), screen.Row(y),
                   [](Pixel pixel) { return pixel | OPAQUE_BLACK; });
  }
  return screen.WritePng(path);
}

std::optional<PixelRows> Window::Pixels() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  // Rows can be handed out as Pixel pointers only if no lock is needed and each row is a whole
  // number of pixels long. On nothing, the caller has to present a Bitmap instead.
  if (!surface || SDL_MUSTLOCK(surface) || surface->pitch % sizeof(Pixel) != 0) return std::nullopt;
  const Uint32 format = surface->format->format;
  if (format != SDL_PIXELFORMAT_XRGB8888 && format != SDL_PIXELFORMAT_ARGB8888) return std::nullopt;
  return PixelRows(static_cast<Pixel*>(surface->pixels), surface->pitch / static_cast<int>(sizeof(Pixel)),
                   surface->w, surface->h);
}

void Window::Present(std::span<const PixelRect> changed) {
  painted_in_place_ = true;
  shown_ = nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (!surface) return Invalidate();
  const PixelRect whole{0, 0, surface->w, surface->h};
  // Taken only once there is a surface, so a frame that could not be shown leaves the mark for the
  // next one.
  if (std::exchange(invalid_, false)) changed = {&whole, 1};
  if (changed.empty()) return;
  std::vector<SDL_Rect> rects;
  for (const PixelRect& part : changed) rects.push_back({part.left, part.top, part.Width(), part.Height()});
  SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
}

void Window::Present(const Bitmap& screen, std::span<const PixelRect> changed) {
  painted_in_place_ = false;
  // Only the address is kept, so the bitmap has to outlive its use by SaveScreenshot, until
  // another Present replaces it.
  shown_ = &screen;
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  // After a resize the bitmap may still have the old size. That frame is skipped, and the next one
  // that fits is shown whole.
  if (!surface || surface->w != screen.Width() || surface->h != screen.Height()) return Invalidate();
  const PixelRect whole{0, 0, screen.Width(), screen.Height()};
  if (std::exchange(invalid_, false)) changed = {&whole, 1};
  if (changed.empty()) return;

  std::vector<SDL_Rect> rects;
  for (const PixelRect& part : changed) {
    // With a pitch of 3200 and 4 bytes a pixel, a part at left 10, top 2 starts 6440 bytes in.
    // Nothing clips the parts, so they must lie within the screen.
    void* to = static_cast<char*>(surface->pixels) + part.top * surface->pitch +
               part.left * surface->format->BytesPerPixel;
    SDL_ConvertPixels(part.Width(), part.Height(), SDL_PIXELFORMAT_XRGB8888, screen.Row(part.top) + part.left,
                      screen.Pitch(), surface->format->format, to, surface->pitch);
    rects.push_back({part.left, part.top, part.Width(), part.Height()});
  }
  SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
}

}  // namespace desktop
