// Text formatting for the engine and the game: Format("spr_{}_{}", zone, item).
#pragma once

#include <fmt/core.h>

#include <string>
#include <utility>

namespace engine {

template <typename... Args>
std::string Format(fmt::format_string<Args...> pattern, Args&&... args) {
  return fmt::format(pattern, std::forward<Args>(args)...);
}

}  // namespace engine
