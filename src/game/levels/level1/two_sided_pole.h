// The pole in the castle court, whose zoom zone shows one of its two sides at a time.
#pragma once

#include <optional>
#include <string>

#include "game/rules/hint_record.h"
#include "game/story/stagecraft.h"

namespace game::level1 {

enum class PoleSide { TIME, ELEMENTS };

class TwoSidedPole : public Module, private Stagecraft {
 public:
  explicit TwoSidedPole(Level& level) : Module(level), Stagecraft(level) {}

  // Binds the arrows.
  void Init();
  // These declared steps lie on this side: while it is turned away, their hints lead round to it.
  void AddSteps(PoleSide side, const Names& steps);

  bool Shows(PoleSide side) const { return side_ == side; }
  // Opens the zone on the side asked for or the one shown last, unless the story is done with that side.
  void Open(std::optional<PoleSide> side = {});
  void Turn();

 private:
  void Show(PoleSide side);
  void LeadRound(const std::string& step, HintRecord& hint) const;

  PoleSide side_ = PoleSide::TIME;
};

}  // namespace game::level1
