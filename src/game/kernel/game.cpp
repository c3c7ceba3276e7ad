/*
 * Owns at most one level between calls: a start replaces it and an end destroys it.
 */
#include "game/kernel/game.h"

#include "game/kernel/kernel.h"
#include "game/kernel/level.h"

namespace game {

Game::Game(engine::Engine& engine, const Catalogue& catalogue) : engine_(engine), catalogue_(catalogue) {}

Game::~Game() = default;

void Game::StartLevel(const engine::StartTrigger& trigger) {
  level_ = std::make_unique<Level>(*this, engine_);
  // The level is already stored, so RunningLevel() answers while it starts.
  level_->Start(trigger);
}

void Game::EndLevel() { level_.reset(); }

}  // namespace game
