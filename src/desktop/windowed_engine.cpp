#include "desktop/windowed_engine.h"

#include <malloc.h>

#include <iostream>

#include "desktop/app_icon.h"
#include "desktop/locations.h"
#include "desktop/log_file.h"
#include "engine/assets.h"
#include "engine/settings.h"

namespace desktop {
namespace {

// Larger blocks go back to the system when they are freed, so that evicting a picture frees its memory.
constexpr int OWN_MAPPING_BYTES = 128 << 10;
constexpr int WINDOW_ICON_PIXELS =
    128;  // the desktop shrinks it for the title bar, and shows it large when switching
// Each of the many threads that draw or play sound would otherwise get a heap of its own, and the free space
// in them would add up. One heap for all held the least at every level's peak: the drawing threads'
// short-lived pieces then fill the holes that the game's own leave, rather than a heap of their own.
constexpr int HEAPS = 1;

}  // namespace

WindowedEngine::HeapSettings::HeapSettings() {
  mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_BYTES);
  mallopt(M_ARENA_MAX, HEAPS);
}

WindowedEngine::WindowedEngine(const GameOptions& options, std::uint64_t seed, LogFile* log_file)
    : root_(GameRoot()),
      log_file_(log_file),
      mixer_(Mixer::Open(engine::Assets(root_, IconFile(root_)), MusicCacheDir())),
      documents_(DocumentsDir()),
      engine_(Setup(options, seed)),
      loop_(engine_, window_, mixer_.get()) {
  documents_.Connect(engine_.assets, engine_.pictures, engine_.log);
  window_.SetWidescreen(engine_.GetSettings().widescreen);
  window_.SetFullscreen(engine_.GetSettings().fullscreen);
  if (const auto icon = DrawIcon(engine_.pictures, WINDOW_ICON_PIXELS)) window_.SetIcon(*icon);
  window_.Show();
}

engine::EngineSetup WindowedEngine::Setup(GameOptions options, std::uint64_t seed) {
  options.facts.sound_device = mixer_ != nullptr;
  options.facts.screen_size = window_.ScreenSize();
#ifdef CORVESSA_DEVELOPER
  options.facts.developer_build = true;
#endif
  return {.asset_root = root_,
          .icon_file = IconFile(root_),
          .data_dir = options.data_dir,
          .seed = seed,
          .facts = options.facts,
          .log_sink =
              [this](std::string_view line) {
                std::cerr << line << '\n';
                if (log_file_) log_file_->Write(line);
              },
          .text_measurer = &typesetter_,
          .display = &window_,
          .audio = mixer_.get(),
          .documents = &documents_};
}

}  // namespace desktop
