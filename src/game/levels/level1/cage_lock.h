// The rules of the lock on the griffin's cage: seven buttons, each to be pressed at its turn.
#pragma once

#include <optional>
#include <vector>

#include "engine/value.h"

namespace game::level1 {

// Buttons count from 1.
class CageLock {
 public:
  static constexpr int BUTTONS = 7;

  // Anything but the beginning of an accepted order gives the untouched lock.
  static CageLock Read(const engine::Value& saved);
  engine::Value Write() const;

  // False out of turn, and the lock stays as it is.
  bool Press(int button);
  bool AtTurn(int button) const;
  // The lowest button that is at its turn; none when all are pressed.
  std::optional<int> Next() const;

  const std::vector<int>& Pressed() const { return pressed_; }
  bool IsPressed(int button) const;
  bool Released() const { return pressed_.size() == BUTTONS; }

 private:
  std::vector<int> pressed_;
};

}  // namespace game::level1
