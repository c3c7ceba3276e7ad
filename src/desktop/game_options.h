// The command line that the player's game and the headless driver have in common.
#pragma once

#include <optional>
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

// Parses a command line that has no others. After --help, --version or a mistake it answers the exit status.
std::optional<int> ParseGameOptions(int argc, const char* const* argv, GameOptions& options);

}  // namespace desktop
