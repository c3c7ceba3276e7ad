/*
 * Keeps the presses in the order made, and accepts a button only where one of the accepted orders
 * has it next.
 */
#include "game/levels/level1/cage_lock.h"

#include <algorithm>
#include <array>

namespace game::level1 {
namespace {

using Order = std::array<int, CageLock::BUTTONS>;

// The bars of 4 and 7 do not cross, so either may go first.
constexpr Order ORDERS[] = {{1, 5, 4, 7, 3, 2, 6}, {1, 5, 7, 4, 3, 2, 6}};

}  // namespace

CageLock CageLock::Read(const engine::Value& saved) {
  CageLock lock;
  for (const int button : saved.Ints(1, BUTTONS).value_or(std::vector<int>{})) {
    // Replayed through the same rule as live presses: a single one out of turn discards them all.
    if (!lock.Press(button)) return {};
  }
  return lock;
}

engine::Value CageLock::Write() const { return engine::Value::ListOf(pressed_); }

bool CageLock::Press(int button) {
  if (!AtTurn(button)) return false;
  pressed_.push_back(button);
  return true;
}

bool CageLock::AtTurn(int button) const {
  // A released lock must stop here, since its seven presses would index past the end of an order.
  if (Released() || IsPressed(button)) return false;
  // Only the next place is compared. After 1, 5 both 4 and 7 pass; after 1, 5, 4 the second order
  // offers 4 again, which `IsPressed` has ruled out, and 7 remains.
  return std::ranges::any_of(ORDERS, [&](const Order& order) { return order[pressed_.size()] == button; });
}

std::optional<int> CageLock::Next() const {
  for (int button = 1; button <= BUTTONS; ++button) {
    if (AtTurn(button)) return button;
  }
  return {};
}

bool CageLock::IsPressed(int button) const { return std::ranges::count(pressed_, button) > 0; }

}  // namespace game::level1
