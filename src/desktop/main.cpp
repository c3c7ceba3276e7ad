// corvessa: the player's game. This is where the window meets the game; neither knows the other.
#include "desktop/run_in_window.h"
#include "game/catalogue/full_catalogue.h"
#include "game/kernel/game.h"

int main(int argc, char** argv) {
  return desktop::RunInWindow(argc, argv, [](engine::Engine& engine) {
    return std::make_unique<game::Game>(engine, game::FullCatalogue());
  });
}
