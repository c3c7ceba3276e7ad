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

// Parses a command line. After --help or --version it answers 0; after a mistake, which it explains on
// standard error with the usage line, it answers 2.
std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv);

// Parses a command line that has no others, as ParseCommandLine does.
std::optional<int> ParseGameOptions(int argc, const char* const* argv, GameOptions& options);

}  // namespace desktop
