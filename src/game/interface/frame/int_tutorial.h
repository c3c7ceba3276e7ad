// The box that shows one tutorial page, with its answer buttons and arrows. It knows nothing of pages.
#pragma once

#include <cstdint>
#include <string>

#include "game/interface/frame/tutorial_arrow.h"
#include "game/interface/frame/widget.h"
#include "game/kernel/click_messages.h"

namespace game {

class TutorialBox : public Widget {
 public:
  explicit TutorialBox(Level& level) : Widget(level, "int_tutorial") {}

  void Init() override;

  void Show(const std::string& text, bool block_input, Vec2 pos, const TutorialArrows& arrows);
  void Hide();
  // These end the state at once. The fade runs on.
  void ForceShowEnd();
  void ForceHideEnd();
  bool IsActive() const { return state_ != State::CLOSED; }

  // Whether the middle button, "no", is on offer.
  void OfferNo(bool offered);
  // Runs `retry` in a moment, in place of any that is waiting.
  void RetryLater(Callback retry);
  // The back key: answers "yes" for the player. False when no page is shown.
  bool GetTutorialActive();

 private:
  enum class State { CLOSED, SHOWING, SHOWN, CLOSING };

  void MouseDown(TutorialButton button);
  void WatchPresses(std::uint64_t presses, int watch);
  void ArrowShow(int number, const TutorialArrow& arrow);
  void ArrowHide(int number);

  State state_ = State::CLOSED;
  bool blocks_input_ = false;
  int arrows_amount_ = 0;
  int watch_ = 0;  // of the page on show, so that an older page's watch ends
};

}  // namespace game
