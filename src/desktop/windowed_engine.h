// An engine wired to this desktop: its window, its sound device and the player's folders.
#pragma once

#include <cstdint>
#include <memory>

#include "desktop/audio/mixer.h"
#include "desktop/documents_folder.h"
#include "desktop/drawing/typesetter.h"
#include "desktop/game_options.h"
#include "desktop/window/main_loop.h"
#include "desktop/window/window.h"
#include "engine/engine.h"

namespace desktop {

class LogFile;

class WindowedEngine {
 public:
  // Shows the window. Throws when there is no display. The options name the data folder. The log goes to
  // standard error, and to the file if there is one.
  WindowedEngine(const GameOptions& options, std::uint64_t seed, LogFile* log_file = nullptr);

  engine::Engine& GetEngine() { return engine_; }
  MainLoop& Loop() { return loop_; }
  const Mixer* GetMixer() const { return mixer_.get(); }  // null when there is no sound device

 private:
  engine::EngineSetup Setup(GameOptions options, std::uint64_t seed);

  // Before anything else, so that every thread allocates alike.
  struct HeapSettings {
    HeapSettings();
  } heap_settings_;
  const std::string root_;
  LogFile* log_file_;
  Window window_;
  const std::unique_ptr<Mixer> mixer_;  // null when there is no sound device
  Typesetter typesetter_;
  DocumentsFolder documents_;
  engine::Engine engine_;
  MainLoop loop_;
};

}  // namespace desktop
