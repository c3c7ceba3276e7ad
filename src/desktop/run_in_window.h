// The whole life of the player's game: its command line, its window, and its last save.
#pragma once

#include <functional>
#include <memory>

#include "engine/engine.h"

namespace desktop {

using ApplicationFactory = std::function<std::unique_ptr<engine::Application>(engine::Engine&)>;

// Answers the exit status. A failure is one line on standard error.
int RunInWindow(int argc, const char* const* argv, const ApplicationFactory& make_application);

}  // namespace desktop
