// corvessa-bare-loop: what the benchmark holds the game against. A program of nothing but SDL that draws a
// backdrop and 150 alpha-blended sprites, all of them anew every frame, 60 times a second, and shows its
// frames as the game does: copied into the window's surface, which X takes from shared memory.
//
// corvessa-bare-loop SECONDS FILE draws for so long, or until it is asked to close, and then writes its mean
// frame in milliseconds and its peak resident memory in MB to the file.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <thread>

#include "memory.h"
#include "stopwatch.h"

namespace benchmark {
namespace {

constexpr int WIDTH = 1366;
constexpr int HEIGHT = 768;
constexpr int SPRITES = 150;
constexpr int SPRITE_SIZE = 64;
constexpr double STEP = 1.0 / 60;

struct FreeSurface {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

void Check(bool done, const std::string& what) {
  if (!done) throw std::runtime_error(what + ": " + SDL_GetError());
}

Surface NewSurface(int width, int height, Uint32 format) {
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
  Check(surface != nullptr, "cannot make a surface");
  return surface;
}

Uint32* PixelAt(SDL_Surface& surface, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<char*>(surface.pixels) + y * surface.pitch) + x;
}

// An evening sky over a dark hill.
Surface Backdrop(int width, int height) {
  Surface backdrop = NewSurface(width, height, SDL_PIXELFORMAT_XRGB8888);
  for (int y = 0; y < height; ++y) {
    const double down = 1.0 * y / height;
    const auto level = [&](double top, double bottom) {
      return static_cast<Uint32>(top + (bottom - top) * down);
    };
    const Uint32 sky = level(40, 220) << 16 | level(60, 140) << 8 | level(140, 90);
    for (int x = 0; x < width; ++x) *PixelAt(*backdrop, x, y) = y > height * 0.7 - x % 97 ? 0x1a2a1a : sky;
  }
  return backdrop;
}

// A soft spark, opaque in its middle.
Surface Sprite() {
  Surface sprite = NewSurface(SPRITE_SIZE, SPRITE_SIZE, SDL_PIXELFORMAT_ARGB8888);
  const double middle = (SPRITE_SIZE - 1) / 2.0;
  for (int y = 0; y < SPRITE_SIZE; ++y) {
    for (int x = 0; x < SPRITE_SIZE; ++x) {
      const double away = std::hypot(x - middle, y - middle) / middle;
      const auto alpha = static_cast<Uint32>(255 * std::clamp(1.5 - 1.5 * away, 0.0, 1.0));
      *PixelAt(*sprite, x, y) = alpha << 24 | 0xffe8a0;
    }
  }
  SDL_SetSurfaceBlendMode(sprite.get(), SDL_BLENDMODE_BLEND);
  return sprite;
}

// Each sprite drifts on a path of its own.
SDL_Rect SpriteAt(int index, double time, int width, int height) {
  const double phase = index * 2 * std::numbers::pi / SPRITES;
  const double x = 0.5 + 0.45 * std::sin(time * (0.3 + index % 7 * 0.05) + phase);
  const double y = 0.5 + 0.45 * std::cos(time * (0.2 + index % 5 * 0.07) + 3 * phase);
  return {static_cast<int>(x * (width - SPRITE_SIZE)), static_cast<int>(y * (height - SPRITE_SIZE)),
          SPRITE_SIZE, SPRITE_SIZE};
}

bool AskedToClose() {
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) return true;
  }
  return false;
}

// The mean frame, in seconds.
double Run(double seconds) {
  // As the game has it: the changed pixels go through shared memory, not OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Check(SDL_Init(SDL_INIT_VIDEO) == 0, "cannot open the display");
  SDL_Window* window = SDL_CreateWindow("bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH,
                                        HEIGHT, SDL_WINDOW_SHOWN);
  Check(window != nullptr, "cannot open a window");
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  Check(surface != nullptr, "cannot draw in the window");
  // The game draws into memory of its own, and copies what changed into the window's surface.
  const Surface screen = NewSurface(surface->w, surface->h, SDL_PIXELFORMAT_XRGB8888);
  const Surface backdrop = Backdrop(screen->w, screen->h);
  const Surface sprite = Sprite();
  const SDL_Rect whole{0, 0, screen->w, screen->h};

  double drawing = 0;
  int frames = 0;
  const Stopwatch clock;
  for (double next = 0; clock.Seconds() < seconds && !AskedToClose(); next += STEP) {
    const Stopwatch frame;
    SDL_BlitSurface(backdrop.get(), nullptr, screen.get(), nullptr);
    for (int i = 0; i < SPRITES; ++i) {
      SDL_Rect place = SpriteAt(i, next, screen->w, screen->h);
      SDL_BlitSurface(sprite.get(), nullptr, screen.get(), &place);
    }
    SDL_ConvertPixels(screen->w, screen->h, screen->format->format, screen->pixels, screen->pitch,
                      surface->format->format, surface->pixels, surface->pitch);
    SDL_UpdateWindowSurfaceRects(window, &whole, 1);
    drawing += frame.Seconds();
    ++frames;
    std::this_thread::sleep_for(std::chrono::duration<double>(next + STEP - clock.Seconds()));
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return drawing / std::max(frames, 1);
}

}  // namespace
}  // namespace benchmark

int main(int argc, char** argv) try {
  if (argc != 3) {
    std::cerr << "Usage: corvessa-bare-loop SECONDS FILE\n";
    return 2;
  }
  const double frame = benchmark::Run(std::stod(argv[1]));
  std::ofstream(argv[2]) << 1000 * frame << ' ' << benchmark::PeakResidentMb() << '\n';
  return 0;
} catch (const std::exception& error) {
  std::cerr << "corvessa-bare-loop: " << error.what() << '\n';
  return 1;
}
