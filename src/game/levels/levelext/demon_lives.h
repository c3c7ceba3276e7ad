// The rules of the demons' duel at the palaces: two demons of two lives each take turns, demon 1 first while
// both stand, and only the other once one has fallen. The player has no lives to lose.
#pragma once

#include <array>

#include "engine/value.h"

namespace game::levelext {

class DemonLives {
 public:
  static constexpr int DEMONS = 2;
  static constexpr int LIVES = 2;

  DemonLives() = default;

  // From a record's `life`. A record that cannot be (lives outside 0 to 2, not two of them, both demons
  // already down) reads as the start.
  static DemonLives Read(const engine::Value& record);
  // Writes `life` into the record, leaving its other fields alone.
  void Write(engine::Value& record) const;

  // Demons count from 1.
  int Lives(int demon) const { return lives_[demon - 1]; }
  bool Down(int demon) const { return Lives(demon) == 0; }
  bool Won() const { return Down(1) && Down(2); }
  // One life less; a fallen demon stays at none.
  void Hit(int demon);

  // Whose turn comes next. `first` says demon 1's, and flips at every turn, so the two alternate while both
  // stand; a fallen demon's turn goes to the other.
  int NextDemon(bool& first) const;

  friend bool operator==(const DemonLives&, const DemonLives&) = default;

 private:
  std::array<int, DEMONS> lives_{LIVES, LIVES};
};

}  // namespace game::levelext
