// The command line that the player's game and the headless driver have in common.
#pragma once

#include <string>

#include "engine/platform.h"

namespace CLI {
class App;
}

namespace desktop {

struct GameOptions {
  std::string data_dir;  // empty when not given
  engine::PlatformFacts facts;
};

// Adds --version, --data-dir and --edition. The options must outlive the parse.
void AddGameOptions(CLI::App& app, GameOptions& options);

}  // namespace desktop
