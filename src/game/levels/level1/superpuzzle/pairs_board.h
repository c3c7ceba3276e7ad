// The rules of the clock's first part: three pairs of signs to find, and one sign without a partner.
#pragma once

#include <array>
#include <optional>

#include "engine/value.h"

namespace game::level1 {

class PairsBoard {
 public:
  static constexpr int PAIRS = 3;

  struct Sign {
    int kind;  // 1 to PAIRS, or one more for the lone sign
    int copy;  // 1 or 2
    friend bool operator==(Sign, Sign) = default;
  };
  enum class Outcome { PICKED, PUT_BACK, PAIR, MISMATCH };

  static PairsBoard Read(const engine::Value& saved);
  engine::Value Write() const;  // without the pick

  Outcome Press(Sign sign);
  bool Found(int kind) const { return kind <= PAIRS && found_[kind - 1]; }
  bool Solved() const { return found_ == std::array{true, true, true}; }

 private:
  std::array<bool, PAIRS> found_{};
  std::optional<Sign> pick_;
};

}  // namespace game::level1
