#include "game/interface/inventory_list.h"

#include <algorithm>
#include <utility>

namespace game {

const InventoryEntry* InventoryList::Find(std::string_view item) const {
  const auto entry = std::ranges::find(entries_, item, &InventoryEntry::name);
  return entry == entries_.end() ? nullptr : &*entry;
}

InventoryEntry* InventoryList::Find(std::string_view item) {
  return const_cast<InventoryEntry*>(std::as_const(*this).Find(item));
}

int InventoryList::SlotOf(const InventoryEntry& entry) const {
  return std::clamp(IndexOf(entry) - left_, -1, slots_);
}

InventoryEntry& InventoryList::Add(const std::string& item, std::string_view before) {
  InventoryEntry* entry = Find(item);
  if (const InventoryEntry* next = before.empty() ? nullptr : Find(before); !entry && next) {
    const int index = IndexOf(*next);
    if (index < left_) ++left_;
    entry = &*entries_.insert(entries_.begin() + index, InventoryEntry{.name = item});
  }
  if (!entry) entry = &entries_.emplace_back(InventoryEntry{.name = item});
  ++entry->count;
  return *entry;
}

// What stays in view keeps its slot where it can: one gone from the left takes the window with it, and what
// lies left of the gap stays in its slot, so that the next press lands on what the hand was aiming at:
// the items to the right close up, and at the end of the list a slot stands empty until the bar is
// scrolled. Only a window emptied to its last item comes back by one.
void InventoryList::Remove(const InventoryEntry& entry) {
  if (SlotOf(entry) < 0) --left_;
  entries_.erase(entries_.begin() + IndexOf(entry));
  left_ = std::clamp(left_, 0, std::max(0, static_cast<int>(std::ssize(entries_)) - 1));
}

bool InventoryList::ScrollTo(const InventoryEntry& entry) {
  const int index = IndexOf(entry);
  const int left = std::clamp(left_, index - slots_ + 1, index);
  return std::exchange(left_, left) != left;
}

bool InventoryList::CanScroll(int step) const {
  return step < 0 ? left_ > 0 : left_ + slots_ < std::ssize(entries_);
}

void InventoryList::Scroll(int step) {
  if (CanScroll(step)) left_ += step;
}

}  // namespace game
