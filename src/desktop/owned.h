// A pointer that owns an object of a C library: Owned<SDL_Window, SDL_DestroyWindow>.
#pragma once

#include <memory>

namespace desktop {

template <auto RELEASE>
struct Releaser {
  void operator()(auto* object) const { RELEASE(object); }
};

template <typename T, auto RELEASE>
using Owned = std::unique_ptr<T, Releaser<RELEASE>>;

}  // namespace desktop
