/*
 * Declares the game's options with CLI11 and turns the outcome of a parse into an exit status, or
 * into nothing when the program should go on.
 */
#include "desktop/game_options.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>

namespace desktop {
namespace {

// A mistake on the command line ends with this status, as it does for the desktop's own commands.
constexpr int USAGE_STATUS = 2;

std::string UsageLine(const CLI::App& app) {
  std::istringstream help(app.help());
  for (std::string line; std::getline(help, line);) {
    if (line.starts_with("Usage:")) return line;
  }
  return "Usage: " + app.get_name() + " [OPTIONS]";
}

}  // namespace

void AddGameOptions(CLI::App& app, GameOptions& options) {
  app.set_version_flag("--version", "Corvessa " CORVESSA_VERSION);
  app.add_option("--data-dir", options.data_dir, "The folder for profiles and settings")->type_name("DIR");
  // The check lets just the two words through. The default is text for the help: without --edition
  // the callback doesn't run, and the facts keep what the caller put there.
  app.add_option_function<std::string>(
         "--edition",
         [&options](const std::string& word) { options.facts.collectors_edition = word == "collectors"; },
         "The edition to play")
      ->check(CLI::IsMember({"collectors", "standard"}))
      ->default_str("collectors");
}

std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv) {
  try {
    // CLI11 reports --help and --version by throwing, too. Success derives from ParseError, so it
    // must be caught first, or a request for help would count as a mistake.
    app.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::Success& asked) {  // --help or --version
    return app.exit(asked);
  } catch (const CLI::ParseError& mistake) {
    const std::string& name = app.get_name();
    std::cerr << name << ": " << mistake.what() << '\n'
              << UsageLine(app) << '\n'
              << "Try '" << name << " --help' for more information.\n";
    return USAGE_STATUS;
  }
}

std::optional<int> ParseGameOptions(int argc, const char* const* argv, GameOptions& options) {
  CLI::App app("Corvessa, a hidden-object adventure.", "corvessa");
  AddGameOptions(app, options);
  return ParseCommandLine(app, argc, argv);
}

}  // namespace desktop
