// A bare panel for an item's close-up: no back, no controls and no lock. The close-up brings its own.
#pragma once

#include <string>

#include "game/interface/frame/widget.h"

namespace game {

class ComplexInv : public Widget {
 public:
  explicit ComplexInv(Level& level) : Widget(level, "int_complex_inv", FullHand::KEEPS) {}

  void Show(const std::string& object);  // only while it is hidden
  void Hide();                           // only while it is shown
  bool IsOnScreen() const { return state_ == State::SHOWN; }
  const std::string& GetCurrentName() const { return object_; }  // also after hiding

 private:
  enum class State { HIDDEN, SHOWING, SHOWN, HIDING };

  State state_ = State::HIDDEN;
  std::string object_;
};

}  // namespace game
