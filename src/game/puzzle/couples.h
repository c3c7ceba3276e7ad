// The rules of a couples scene: halves are turned up two at a time. The first waits for the second; with its
// mate the two make a couple and stay found, with any other both go back.
#pragma once

#include <optional>
#include <vector>

namespace game {

class Couples {
 public:
  // A half is numbered from 0: couple n is made of the halves 2n and 2n + 1.
  static int Mate(int half) { return half ^ 1; }

  enum class Outcome { REFUSED, FIRST, MATCH, MISS };
  struct Turn {
    Outcome outcome;
    std::optional<int> first;  // the half that waited, for a match or a miss
  };

  explicit Couples(int couples) : couples_(couples) {}
  // From the halves found, in the order found. A couple counts once both its halves are found, and anything
  // else is not: a lone half, or one that no couple has, is as good as never found. Nothing is open.
  static Couples Read(int couples, const std::vector<int>& found);
  // Both halves of each couple made, the lower first, in the order in which the couples were made.
  std::vector<int> Write() const;

  // Whether the half can be turned up: it is in no couple made, and it is not the one that waits.
  bool CanTurn(int half) const;
  // Turns up a half. One that cannot be turned up is refused, and changes nothing.
  Turn TurnUp(int half);

  std::optional<int> Open() const { return open_; }
  bool Made(int half) const;
  int MadeCount() const { return static_cast<int>(made_.size()); }
  bool AllMade() const { return MadeCount() == couples_; }

 private:
  int couples_;
  std::vector<int> made_;  // the couples, in the order made
  std::optional<int> open_;
};

}  // namespace game
