// The resizable window: it shows the renderer's pixels, and changes its mode when the engine asks.
#pragma once

#include <SDL.h>

#include <span>
#include <string>

#include "desktop/drawing/viewport.h"
#include "desktop/owned.h"
#include "engine/platform.h"

namespace desktop {

class Window : public engine::Display {
 public:
  // Opens hidden. Throws when there is no display.
  Window();

  bool SetFullscreen(bool on) override;
  bool SetWidescreen(bool on) override;
  void ReleasePictures() override { pictures_released_ = true; }
  // The screen as the last Present showed it.
  bool SaveScreenshot(const std::string& path) override;
  // Whether the cached pictures are to go. The request is answered once.
  bool TakeReleaseRequest();

  void Show();
  void SetIcon(const Bitmap& icon);
  engine::Vec2 ScreenSize() const;
  Viewport GetViewport(int field_width) const;
  // A dense screen has several pixels to each of the units in which pointer positions come.
  double PixelsPerPoint() const;

  void Present(const Bitmap& screen, std::span<const PixelRect> changed);
  // The next Present shows everything anew.
  void Invalidate() { invalid_ = true; }

 private:
  struct Video {
    Video();
    ~Video();
  };

  void FitToShape();

  Video video_;
  Owned<SDL_Window, SDL_DestroyWindow> window_;
  bool wide_ = true;
  bool fullscreen_ = false;
  bool shape_outdated_ = false;
  bool invalid_ = true;
  bool pictures_released_ = false;
  const Bitmap* shown_ = nullptr;  // the main loop renderer's, while the loop runs
};

}  // namespace desktop
