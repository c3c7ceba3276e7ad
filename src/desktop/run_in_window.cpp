#include "desktop/run_in_window.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <random>

#include "desktop/audio/music_cache.h"
#include "desktop/data_folder_lock.h"
#include "desktop/locations.h"
#include "desktop/log_file.h"
#include "desktop/window/ways_out.h"
#include "desktop/windowed_engine.h"
#include "engine/profile_store.h"
#include "engine/strings.h"

namespace desktop {
namespace {

int Play(const GameOptions& options, LogFile& log_file, const ApplicationFactory& make_application) {
  WindowedEngine windowed(options, std::random_device()(), &log_file);
  engine::Engine& engine = windowed.GetEngine();
  const auto application = make_application(engine);
  engine.Start(*application);
  windowed.Loop().Run();
  if (!engine.Close()) {
    engine.strings.Load("assets/strings");  // the game's own table, which it may not have read yet
    TellBeforeClosing(engine.strings.Get("window_title"), engine.strings.Get("str_closing_savefailed"));
    throw std::runtime_error(engine.profiles.LastError().value_or("the game could not be saved"));
  }
  return engine.QuitStatus();
}

// A player who started the game from the desktop's menu sees no terminal, so this is told in a window too.
void TellRefused(const SavesRefused& refused) {
  std::cerr << "corvessa: " << refused.what() << '\n';
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
    TellBeforeStarting("Corvessa", refused.what());
}

}  // namespace

int RunInWindow(int argc, const char* const* argv, const ApplicationFactory& make_application) try {
  // The soundtrack of a first start is rendered beside the game, a piece at a time, each in a process of
  // its own, by the program beside the game that does only that: the game's memory stays what it is when the
  // music is ready, and the synthesiser's libraries are never loaded into it.
  std::error_code unknown;
  if (const auto program = std::filesystem::read_symlink("/proc/self/exe", unknown); !unknown)
    RenderMusicApart(std::filesystem::path(program).replace_filename("corvessa-music"));
  GameOptions options;
  if (const auto status = ParseGameOptions(argc, argv, options)) return *status;
  // The log belongs to the saves' folder, which one copy at a time holds, so that a copy on other saves
  // never begins a log over one that is still being written.
  const std::string log_dir = options.data_dir.empty() ? LogDir() : options.data_dir;
  if (options.data_dir.empty()) options.data_dir = DefaultDataDir();
  const DataFolderLock lock(options.data_dir);

  // The second copy of the game, which has just stopped above, leaves the log to the first. A copy on other
  // saves that finds the usual log being written keeps its own beside its saves.
  std::optional<LogFile> log_file(std::in_place, log_dir);
  if (log_file->Taken()) log_file.emplace(options.data_dir);
  if (!lock.Problem().empty()) log_file->Write(lock.Problem());
  try {
    return Play(options, *log_file, make_application);
  } catch (const std::exception& error) {
    log_file->Write(error.what());
    throw;
  }
} catch (const SavesRefused& refused) {
  TellRefused(refused);
  return 1;
} catch (const std::exception& error) {
  std::cerr << "corvessa: " << error.what() << '\n';
  return 1;
}

}  // namespace desktop
