// corvessa: the player's game. This is where the window meets the game; neither knows the other.
#include "desktop/run_in_window.h"
#include "game/kernel/game.h"
#ifdef CORVESSA_DEVELOPER
#include "game/devtools/developer_catalogue.h"
#else
#include "game/catalogue/full_catalogue.h"
#endif

int main(int argc, char** argv) {
  return desktop::RunInWindow(argc, argv, [](engine::Engine& engine) {
#ifdef CORVESSA_DEVELOPER
    return std::make_unique<game::Game>(engine, game::DeveloperCatalogue());
#else
    return std::make_unique<game::Game>(engine, game::FullCatalogue());
#endif
  });
}
