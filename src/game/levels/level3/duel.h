// The rules of the duel in the stone hall: three guards of two lives each and the player, who falls at the
// third wound. Guards 1 and 3 are golems; guard 2 stands behind their force field, and no sword reaches it
// while either golem stands. Each turn every guard still standing takes a stance, sword or shield, and the
// player answers each with sword or shield. A sword wounds the guard it answers; a sword against a sword
// wounds the player as well; a shield wounds nobody.
#pragma once

#include <array>
#include <string>

#include "engine/random.h"
#include "engine/value.h"

namespace game::level3 {

enum class Stance { SWORD, SHIELD };

class Duel {
 public:
  static constexpr int GUARDS = 3;
  static constexpr int GUARD_LIVES = 2;
  static constexpr int PLAYER_LIVES = 3;  // the wound that ends the duel and starts it again

  // Guards count from 1.
  struct Exchange {
    bool guard_wounded = false;
    bool player_wounded = false;
  };

  // Everyone on their feet, and no wounds.
  Duel() = default;

  // From a record's `guards_life` and `player_damage`. A record that cannot be (lives outside 0 to 2, every
  // guard down, a duel already lost) reads as the start.
  static Duel Read(const engine::Value& record);
  // Writes both fields into the record, leaving its other fields alone.
  void Write(engine::Value& record) const;

  int Lives(int guard) const { return lives_[guard - 1]; }
  bool Down(int guard) const { return Lives(guard) == 0; }
  int Wounds() const { return wounds_; }
  bool Lost() const { return wounds_ >= PLAYER_LIVES; }
  bool Won() const;
  // Guard 2 only once both golems are down.
  bool MayBeWounded(int guard) const;
  // How many golems are down decides how strongly the field holds: 1, 0.5 or 0.
  double ForceField() const;

  // Plays one guard's exchange and says who was wounded. A guard that is down takes none.
  Exchange Play(int guard, Stance answer, Stance stance);

  static Stance Draw(engine::Random& random) {
    return random.Int(1, 2) == 1 ? Stance::SWORD : Stance::SHIELD;
  }

  friend bool operator==(const Duel&, const Duel&) = default;

 private:
  std::array<int, GUARDS> lives_{GUARD_LIVES, GUARD_LIVES, GUARD_LIVES};
  int wounds_ = 0;
};

const char* StanceName(Stance stance);

}  // namespace game::level3
