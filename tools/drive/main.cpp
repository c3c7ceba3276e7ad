// corvessa-drive: the game with no display, on simulated time, driven by commands on standard input.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>

#include "desktop/game_options.h"
#include "drive/driver.h"
#include "drive/protocol.h"

namespace {

constexpr char COMMANDS[] = R"(Commands, one a line, each answered with one line of JSON:
  move X Y, press X Y, release X Y, key CODE, type TEXT, wait SECONDS, start LEVEL,
  point NAME, object NAME, state, steps, tasks, profile, shot FILE, quit
The points of move, press, release and point are in the game field's units, 1024 by 768, whatever the
width: the wide screen shows 171 more on either side, at x from -171 to 0 and from 1024 to 1195. A shot
is the whole screen, so on the wide one its pixel x is the field's x plus 171. With --pixels these four
commands take and give a shot's pixels instead; object always gives the field's units.
Without --data-dir the game's files go to a temporary folder.)";

// The text must parse and be a table at its top level; a JSON list or number is refused with the
// file's name in the message.
engine::Value ReadProfile(const std::string& file) {
  std::ostringstream json;
  json << std::ifstream(file).rdbuf();
  const auto table = engine::Value::FromJson(json.str());
  if (!table || !table->IsTable()) throw std::runtime_error(file + " does not hold a JSON table");
  return *table;
}

}  // namespace

// The try covers the whole body, so an unreadable profile or a failed start ends as one line on
// standard error and exit code 1.
int main(int argc, char** argv) try {
  CLI::App app("Corvessa with no display, on simulated time.", "corvessa-drive");
  desktop::GameOptions game;
  drive::DriverOptions options;
  std::string profile_file;
  bool pixels = false;
  desktop::AddGameOptions(app, game);
  app.add_option("--seed", options.seed, "The seed of the random source");
  app.add_option("--width", options.width, "The screen's width")
      ->check(CLI::IsMember({engine::WIDE_WIDTH, engine::NARROW_WIDTH}));
  app.add_option("--profile", profile_file, "Start with one profile, whose table is this JSON file")
      ->type_name("FILE");
  app.add_flag("--pixels", pixels, "Points of move, press, release and point are a shot's pixels");
  app.footer(COMMANDS);
  // A status means that the program is to end now, before a driver is built or a folder touched by
  // one.
  if (const auto status = desktop::ParseCommandLine(app, argc, argv)) return *status;

  // Copied after the parse, which fills `game`. Seed and width need no copy, being bound to
  // `options` directly.
  options.data_dir = game.data_dir;
  options.facts = game.facts;
  // The log goes to standard error, because standard output carries the answers, one line for each
  // command.
  options.log_sink = [](std::string_view line) { std::cerr << line << '\n'; };
  // Without the option `profile` stays absent, and the driver leaves the profiles in the data
  // folder alone.
  if (!profile_file.empty()) options.profile = ReadProfile(profile_file);
  drive::Driver driver(options);
  const drive::Points points = pixels ? drive::Points::SCREEN : drive::Points::FIELD;
  // Serve tells whether the closing save worked, so a failed save also exits with 1.
  return drive::Serve(driver, std::cin, std::cout, points) ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << "corvessa-drive: " << error.what() << '\n';
  return 1;
}
