// The task panel of a pairs scene: an icon with a bar for each kind of object. The bar counts the kind's two
// finds; then the icon goes, and the later ones close the gap.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/kernel/module.h"

namespace game {

class PairsPanel {
 public:
  using BarWidths = std::array<double, 3>;  // by the number found

  PairsPanel(Level& level, BarWidths widths) : level_(level), widths_(widths) {}

  // Puts a kind at the end of the row. Kinds are numbered from 1.
  void Add(const std::string& icon, const std::string& bar);
  // One more of the kind was found. The last icon to go runs `emptied`.
  void Count(int kind, Callback emptied = {});
  // Shows how many were found at once, after a load.
  void CountAtOnce(int kind, int found);

 private:
  struct Entry {
    Object icon, bar;
    int found = 0;
  };

  // An icon's place comes from the icons before it alone, so slides that overlap cannot drift.
  double PlaceX(const Entry& entry) const;
  void TakeOut(int kind);

  Level& level_;
  BarWidths widths_;
  std::vector<Entry> entries_;
};

}  // namespace game
