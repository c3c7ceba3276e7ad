#include "desktop/game_options.h"

#include <CLI/CLI.hpp>

namespace desktop {

void AddGameOptions(CLI::App& app, GameOptions& options) {
  app.set_version_flag("--version", "Corvessa " CORVESSA_VERSION);
  app.add_option("--data-dir", options.data_dir, "The folder for profiles and settings")->type_name("DIR");
  app.add_option_function<std::string>(
         "--edition",
         [&options](const std::string& word) { options.facts.collectors_edition = word == "collectors"; },
         "The edition to play")
      ->check(CLI::IsMember({"collectors", "standard"}))
      ->default_str("collectors");
}

std::optional<int> ParseGameOptions(int argc, const char* const* argv, GameOptions& options) {
  CLI::App app("Corvessa, a hidden-object adventure.", "corvessa");
  AddGameOptions(app, options);
  CLI11_PARSE(app, argc, argv);
  return std::nullopt;
}

}  // namespace desktop
