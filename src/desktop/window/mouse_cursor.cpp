/*
 * Picks a cursor at each Update, shows or hides it, and hands it to SDL only when it is not
 * already the one in use. Choose prefers the game's picture, then a system shape, then SDL's
 * default. Cursors of both kinds are made on first use and kept, but the pictures' are drawn for
 * one scale, so a new scale drops them.
 */
#include "desktop/window/mouse_cursor.h"

#include <utility>

#include "desktop/drawing/rasterise.h"
#include "desktop/window/surface.h"
#include "engine/cursors.h"
#include "engine/engine.h"
#include "engine/settings.h"

namespace desktop {
namespace {

constexpr double MAX_CURSOR_SIDE = 256;

enum SystemNumber { NONE = 0, ARROW = 2, WAIT = 3, HAND = 4, HELP = 5, SIZE_ALL = 10, UP_ARROW = 14 };

// SDL has neither a question mark nor an arrow that points up; the nearest in meaning stand in.
SDL_SystemCursor SystemShape(int number) {
  switch (number) {
    case WAIT: return SDL_SYSTEM_CURSOR_WAIT;
    case HAND: return SDL_SYSTEM_CURSOR_HAND;
    case HELP: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case SIZE_ALL: return SDL_SYSTEM_CURSOR_SIZEALL;
    case UP_ARROW: return SDL_SYSTEM_CURSOR_SIZENS;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

SDL_Cursor* MakeCursor(const engine::PictureSource& source, double scale) {
  // Each side is clamped by itself: at scale 1.5, 32 units become 48 pixels and 200 become 256,
  // not 300.
  const auto pixels = [&](double length) {
    return static_cast<int>(std::clamp(length * scale, 1.0, MAX_CURSOR_SIDE));
  };
  const auto bitmap = Rasterise(source, {pixels(source.size.x), pixels(source.size.y)});
  if (!bitmap) return nullptr;
  const Surface surface = StraightSurface(*bitmap);
  // The hot spot is the middle of the picture.
  return surface ? SDL_CreateColorCursor(surface.get(), bitmap->Width() / 2, bitmap->Height() / 2) : nullptr;
}

}  // namespace

void MouseCursor::Update(engine::Engine& engine, double scale) {
  if (std::exchange(scale_, scale) != scale) pictures_.clear();
  SDL_Cursor* cursor = Choose(engine);
  SDL_ShowCursor(cursor ? SDL_ENABLE : SDL_DISABLE);
  if (cursor && cursor != SDL_GetCursor()) SDL_SetCursor(cursor);
}

SDL_Cursor* MouseCursor::Choose(engine::Engine& engine) {
  const engine::Cursors::Cursor* current = engine.cursors.Current();
  if (current && !current->picture.empty() && !engine.GetSettings().system_cursor) {
    const auto [entry, is_new] = pictures_.try_emplace(current->picture);
    // A picture that fails stays here as null, so it is not tried again until the scale changes,
    // and a system shape serves instead.
    if (is_new) entry->second.reset(MakeCursor(engine.pictures.Source(current->picture), scale_));
    if (entry->second) return entry->second.get();
  }
  const int number = current ? current->system_number : ARROW;
  if (number == NONE) return nullptr;
  const auto [entry, is_new] = system_.try_emplace(SystemShape(number));
  if (is_new) entry->second.reset(SDL_CreateSystemCursor(entry->first));
  // Null would make Update hide the cursor.
  return entry->second ? entry->second.get() : SDL_GetDefaultCursor();
}

}  // namespace desktop
