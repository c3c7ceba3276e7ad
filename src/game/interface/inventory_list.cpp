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

InventoryEntry& InventoryList::Add(const std::string& item) {
  if (InventoryEntry* entry = Find(item)) {
    ++entry->count;
    return *entry;
  }
  for (int index = left_; index < std::min<int>(left_ + slots_, std::ssize(entries_)); ++index) {
    if (entries_[index].name.empty()) return entries_[index] = {.name = item, .count = 1};
  }
  return entries_.emplace_back(InventoryEntry{.name = item, .count = 1});
}

InventoryEntry& InventoryList::AddAt(const std::string& item, int index) {
  if (InventoryEntry* entry = Find(item)) {
    ++entry->count;
    return *entry;
  }
  const InventoryEntry fresh{.name = item, .count = 1};
  index = std::clamp(index, 0, static_cast<int>(std::ssize(entries_)));
  if (index < std::ssize(entries_) && entries_[index].name.empty()) return entries_[index] = fresh;
  if (index < left_) ++left_;
  return *entries_.insert(entries_.begin() + index, fresh);
}

// What lies in view keeps its slot, so that the next press lands on what the hand was aiming at: one used
// there leaves its slot empty, one gone from the left takes the window with it, and the window never slides
// back at the end by itself. Only a window emptied to its last item comes back by one.
void InventoryList::Remove(const InventoryEntry& entry, bool packed) {
  const int index = IndexOf(entry);
  if (!packed && InView(index)) {
    entries_[index] = {};
  } else {
    if (index < left_) --left_;
    entries_.erase(entries_.begin() + index);
  }
  if (packed) Pack();
  DropTrailingGaps();
}

// The first item in view stays first, if it can.
void InventoryList::Pack() {
  const auto gap = [](const InventoryEntry& entry) { return entry.name.empty(); };
  left_ -= static_cast<int>(std::count_if(entries_.begin(), entries_.begin() + left_, gap));
  std::erase_if(entries_, gap);
  DropTrailingGaps();
}

// Nothing follows them, so nothing moves as they go; the window keeps an item in view while there is one.
void InventoryList::DropTrailingGaps() {
  while (!entries_.empty() && entries_.back().name.empty()) entries_.pop_back();
  left_ = std::clamp(left_, 0, std::max(0, static_cast<int>(std::ssize(entries_)) - 1));
}

// The bar moves, and closes its gaps on the way.
bool InventoryList::ScrollTo(const InventoryEntry& entry) {
  if (InView(IndexOf(entry))) return false;
  const std::string item = entry.name;
  Pack();
  const int index = IndexOf(*Find(item));
  left_ = std::clamp(left_, index - slots_ + 1, index);
  return true;
}

bool InventoryList::CanScroll(int step) const {
  return step < 0 ? left_ > 0 : left_ + slots_ < std::ssize(entries_);
}

void InventoryList::Scroll(int step) {
  if (!CanScroll(step)) return;
  Pack();
  if (CanScroll(step)) left_ += step;
}

void InventoryList::SeeWindow() {
  for (int index = left_; index < std::min<int>(left_ + slots_, std::ssize(entries_)); ++index) {
    entries_[index].unseen = false;
  }
}

}  // namespace game
