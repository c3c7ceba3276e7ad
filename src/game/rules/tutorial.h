// Decides which tutorial pages the player sees, and remembers the answers in the profile.
#pragma once

#include <optional>

#include "game/kernel/click_messages.h"
#include "game/kernel/module.h"

namespace game {

// The numbers are those of the saved slots "tutorial_page_<n>" and the texts "str_tutorial_page_<n>".
enum class TutorialPage {
  WELCOME = 1,
  PICK_UP = 2,
  ZOOM_ZONE = 3,
  IN_ZOOM_ZONE = 4,
  COMPOSITE_ITEM = 5,
  COMBINE = 6,
  HO_GATE = 7,
  HO_SCENE = 8,
  HO_LIST = 9,
  INFO_BUTTON = 10,
  SKIP_AND_RESET = 11,
  USE_PET = 12,
  PUZZLE_HELP = 13,
  SKIP_BUTTON = 14,
  COLLECTIBLES = 15,
  COINS = 16,
  TWO_SIDED_ZONE = 17,
  PET = 18,
  MAP = 22,
};

class Tutorial : public Module {
 public:
  using Module::Module;

  // A chapter calls this after its level load. In other levels no page shows.
  void TutorialSetParams();
  // Shows the page, unless it has been seen or the player does without it.
  void TutorialShow(TutorialPage page);
  // The answer to the current page; absent for a click beside the box.
  void TutorialClick(std::optional<TutorialButton> button);
  void TutorialSetShown(TutorialPage page);
  bool TutorialIsShown(TutorialPage page) const;
  // The game mode has a tutorial, and the player has not turned it down.
  bool IsRunning() const;

 private:
  void FollowUp(TutorialPage answered);

  bool ready_ = false;
};

}  // namespace game
