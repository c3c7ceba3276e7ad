// The rules of the clock's second part: six chips on a honeycomb, each of whose links must find a partner.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/value.h"

namespace game::level1 {

// A cell, or the way from one cell to another. Rows are half a cell high.
struct Hex {
  int row = 0;
  int column = 0;

  friend bool operator==(Hex, Hex) = default;
  friend Hex operator+(Hex a, Hex b) { return {a.row + b.row, a.column + b.column}; }
  friend Hex operator-(Hex a) { return {-a.row, -a.column}; }
};

class RelationsBoard {
 public:
  static constexpr int CHIPS = 6;

  struct Link {
    Hex way;
    bool connected = false;
  };
  struct Chip {
    Hex cell;
    std::vector<Link> links;
  };

  RelationsBoard();
  static RelationsBoard Read(const engine::Value& saved);
  engine::Value Write() const;

  static std::vector<Hex> Cells();
  // Chips count from 1.
  const Chip& GetChip(int chip) const { return chips_[chip - 1]; }

  // Frees the chip's links and its partners' links to it. They keep pointing where they did.
  void Lift(int chip);
  // Lifts it, puts it on the cell if that is an empty one or else back on its own, and links it up.
  void Move(int chip, std::optional<Hex> cell);
  bool Solved() const;

 private:
  Chip* ChipOn(Hex cell);
  bool Possible() const;

  std::array<Chip, CHIPS> chips_;
};

}  // namespace game::level1
