#include "desktop/run_in_window.h"

#include <malloc.h>

#include <iostream>
#include <random>

#include "desktop/audio/mixer.h"
#include "desktop/documents_folder.h"
#include "desktop/drawing/typesetter.h"
#include "desktop/game_options.h"
#include "desktop/locations.h"
#include "desktop/window/main_loop.h"
#include "desktop/window/window.h"
#include "engine/assets.h"
#include "engine/profile_store.h"
#include "engine/settings.h"

namespace desktop {
namespace {

// Larger blocks go back to the system when they are freed, so that evicting a picture frees its memory.
constexpr int OWN_MAPPING_BYTES = 1 << 20;

void Play(GameOptions options, const ApplicationFactory& make_application) {
  Window window;
  const std::string root = GameRoot();
  const std::unique_ptr<Mixer> mixer = Mixer::Open(engine::Assets(root, IconFile(root)));
  Typesetter typesetter;
  DocumentsFolder documents(DocumentsDir());
  options.facts.sound_device = mixer != nullptr;
  options.facts.screen_size = window.ScreenSize();

  engine::Engine engine({.asset_root = root,
                         .icon_file = IconFile(root),
                         .data_dir = options.data_dir.empty() ? DefaultDataDir() : options.data_dir,
                         .seed = std::random_device()(),
                         .facts = options.facts,
                         .log_sink = [](std::string_view line) { std::cerr << line << '\n'; },
                         .text_measurer = &typesetter,
                         .display = &window,
                         .audio = mixer.get(),
                         .documents = &documents});
  documents.Connect(engine.assets, engine.pictures, engine.log);
  window.SetWidescreen(engine.GetSettings().widescreen);
  window.SetFullscreen(engine.GetSettings().fullscreen);
  window.Show();

  const auto application = make_application(engine);
  engine.Start(*application);
  MainLoop(engine, window, mixer.get()).Run();
  if (!engine.Close())
    throw std::runtime_error(engine.profiles.LastError().value_or("the game could not be saved"));
}

}  // namespace

int RunInWindow(int argc, const char* const* argv, const ApplicationFactory& make_application) try {
  GameOptions options;
  if (const auto status = ParseGameOptions(argc, argv, options)) return *status;
  mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_BYTES);
  Play(std::move(options), make_application);
  return 0;
} catch (const std::exception& error) {
  std::cerr << "corvessa: " << error.what() << '\n';
  return 1;
}

}  // namespace desktop
