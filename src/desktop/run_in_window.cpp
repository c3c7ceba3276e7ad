#include "desktop/run_in_window.h"

#include <iostream>
#include <random>

#include "desktop/window/ways_out.h"
#include "desktop/windowed_engine.h"
#include "engine/profile_store.h"
#include "engine/strings.h"

namespace desktop {
namespace {

void Play(const GameOptions& options, const ApplicationFactory& make_application) {
  WindowedEngine windowed(options, std::random_device()());
  engine::Engine& engine = windowed.GetEngine();
  const auto application = make_application(engine);
  engine.Start(*application);
  windowed.Loop().Run();
  if (!engine.Close()) {
    engine.strings.Load("assets/strings");  // the game's own table, which it may not have read yet
    TellBeforeClosing(engine.strings.Get("window_title"), engine.strings.Get("str_closing_savefailed"));
    throw std::runtime_error(engine.profiles.LastError().value_or("the game could not be saved"));
  }
}

}  // namespace

int RunInWindow(int argc, const char* const* argv, const ApplicationFactory& make_application) try {
  GameOptions options;
  if (const auto status = ParseGameOptions(argc, argv, options)) return *status;
  Play(options, make_application);
  return 0;
} catch (const std::exception& error) {
  std::cerr << "corvessa: " << error.what() << '\n';
  return 1;
}

}  // namespace desktop
