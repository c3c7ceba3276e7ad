#include "game/rules/item_drops.h"

#include <algorithm>

namespace game {

void ItemDrops::Add(const std::string& item, DropTaker taker) {
  takers_[item].push_back(std::move(taker));
  scene[item].On(Event::DROP, [this, item] { UseItem(takers_[item]); });
}

void ItemDrops::AddPetUse(DropTaker taker) { pet_uses_.push_back(std::move(taker)); }

bool ItemDrops::UseItem(const std::vector<DropTaker>& takers) {
  return std::ranges::any_of(takers, [](const DropTaker& taker) { return taker(); });
}

}  // namespace game
