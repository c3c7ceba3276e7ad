// The inventory's entries in the order of their first add, and the window of them that the bar shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/handler.h"

namespace game {

struct InventoryEntry {
  // What the item's layout bound, kept while the bar's own handlers stand in their place.
  struct OwnHandlers {
    engine::Handler drag_start, drop, enter, leave;
  };

  std::string name{};
  int count = 0;
  engine::Callback func{};  // runs each time one of the item lands
  OwnHandlers own{};
  bool landed = false;
  bool returning = false;
};

class InventoryList {
 public:
  explicit InventoryList(int slots) : slots_(slots) {}

  int Slots() const { return slots_; }
  const std::vector<InventoryEntry>& Entries() const { return entries_; }
  // Null without an entry. Good until the next add or removal.
  InventoryEntry* Find(std::string_view item);
  const InventoryEntry* Find(std::string_view item) const;
  // From 0; -1 anywhere left of the window, and Slots() anywhere right of it.
  int SlotOf(const InventoryEntry& entry) const;

  // Stacks, or goes in just before `before` where that is in, or else at the end; the window stays.
  InventoryEntry& Add(const std::string& item, std::string_view before = {});
  void Remove(const InventoryEntry& entry);
  bool ScrollTo(const InventoryEntry& entry);  // false when it is in view already
  bool CanScroll(int step) const;
  void Scroll(int step);

 private:
  int IndexOf(const InventoryEntry& entry) const { return static_cast<int>(&entry - entries_.data()); }

  std::vector<InventoryEntry> entries_;
  int slots_;
  int left_ = 0;
};

}  // namespace game
