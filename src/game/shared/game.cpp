/*
 * Owns the one running level: StartLevel builds a fresh Level and passes the trigger to its
 * kernel, and EndLevel destroys it.
 */
#include "game/shared/game.h"

#include "game/shared/kernel.h"
#include "game/shared/level.h"

namespace game {

Game::Game(engine::Engine& engine, const Catalogue& catalogue) : engine_(engine), catalogue_(catalogue) {}

Game::~Game() = default;

void Game::StartLevel(const engine::StartTrigger& trigger) {
  level_ = std::make_unique<Level>(*this, engine_);
  level_->common.Start(trigger);
}

void Game::EndLevel() { level_.reset(); }

}  // namespace game
