// SDL's keys as the Windows virtual-key codes that the engine speaks.
#pragma once

#include <SDL_keycode.h>

#include <optional>

namespace desktop {

std::optional<int> VirtualKey(SDL_Keycode key);

}  // namespace desktop
