// One run of the game: starts each level that the engine asks for, and keeps what outlives a level.
#pragma once

#include <memory>

#include "engine/engine.h"

namespace game {

class Level;
struct Catalogue;

class Game : public engine::Application {
 public:
  // Both must outlive the game.
  Game(engine::Engine& engine, const Catalogue& catalogue);
  ~Game() override;

  void StartLevel(const engine::StartTrigger& trigger) override;
  void EndLevel() override;

  Level* RunningLevel() { return level_.get(); }
  const Catalogue& GetCatalogue() const { return catalogue_; }

  // Whether a refused change of screen mode may open its dialog.
  bool show_dialogs = true;

 private:
  engine::Engine& engine_;
  const Catalogue& catalogue_;
  std::unique_ptr<Level> level_;
};

}  // namespace game
