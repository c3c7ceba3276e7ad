// One of the five small puzzles that make up the magic clock: what the clock asks of it, and what it tells
// the clock.
#pragma once

#include <memory>

#include "game/puzzle/own_names.h"
#include "game/story/stagecraft.h"

namespace game::level1 {

struct PartHost {
  Level& level;
  OwnNames names;
  Callback moved;   // a move is over, and is to be saved
  Callback solved;  // in place of `moved`
};

class Part : protected Stagecraft, protected OwnNames {
 public:
  virtual ~Part() = default;

  // Takes up a saved state, and shows it at once. What is missing or impossible becomes the start state.
  virtual void Load(const Value& saved) = 0;
  virtual Value Save() const = 0;

  // The player turns to the part, and away from it: by leaving, resetting, skipping or solving it.
  virtual void Resume() {}
  virtual void Suspend() {}

 protected:
  explicit Part(PartHost host) : Stagecraft(host.level), OwnNames(host.names), host_(std::move(host)) {}

  void EndMove(bool solved) const { solved ? host_.solved() : host_.moved(); }

 private:
  PartHost host_;
};

// Each binds its objects, so the layout must be loaded.
std::unique_ptr<Part> MakePairs(PartHost host);
std::unique_ptr<Part> MakeRelations(PartHost host);
std::unique_ptr<Part> MakeField(PartHost host);
std::unique_ptr<Part> MakePentagram(PartHost host);
std::unique_ptr<Part> MakeTwist(PartHost host);

}  // namespace game::level1
