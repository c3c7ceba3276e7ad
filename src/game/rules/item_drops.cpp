#include "game/rules/item_drops.h"

#include <algorithm>

#include "game/interface/frame/interface.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/notes.h"

namespace game {

bool ItemDrops::ApplyObj(const std::string& objname, const std::string& toobjname, DropPlace place,
                         std::string_view open_close_up) const {
  if (place == DropPlace::CLOSE_UP) {
    return level.interface.GetCurrentInv() == open_close_up && scene[objname].Overlaps(toobjname);
  }
  if (level.zoom_zones.IsAnim() || !level.notes.NoteIsClose()) return false;
  const bool in_zone = level.zoom_zones.IsInSubRoom();
  if (place == DropPlace::ZONE && !in_zone) return false;
  if (place == DropPlace::ROOM && (in_zone || !level.interface.GetCurrentInv().empty())) return false;
  return scene[objname].Overlaps(toobjname);
}

void ItemDrops::Add(const std::string& item, DropTaker taker) {
  takers_[item].push_back(std::move(taker));
  scene[item].On(Event::DROP, [this, item] { UseItem(takers_[item]); });
}

void ItemDrops::AddPetUse(DropTaker taker) { pet_uses_.push_back(std::move(taker)); }

bool ItemDrops::UseItem(const std::vector<DropTaker>& takers) {
  return std::ranges::any_of(takers, [](const DropTaker& taker) { return taker(); });
}

}  // namespace game
