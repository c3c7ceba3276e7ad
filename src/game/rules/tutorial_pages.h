// Where each tutorial page's box stands, and what its arrows point at.
#pragma once

#include <string>

#include "game/interface/frame/tutorial_arrow.h"
#include "game/rules/tutorial.h"

namespace game {

struct TutorialPageRecord {
  TutorialPage page;
  Vec2 pos;
  TutorialArrows arrows;
  bool noskip = false;  // it still shows after the player has answered "no"
};

// `griffin` is the pet's click object in the HUD.
std::vector<TutorialPageRecord> TutorialPages(const std::string& griffin);

}  // namespace game
