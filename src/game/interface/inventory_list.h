// The inventory's entries and the window of them that the bar shows. The window moves only when the player
// asks it to, by an arrow or a hint, so that nothing slides under a hand that aims at the bar: an item used
// from the window leaves its slot empty, and a new one takes the first empty slot in view, or else comes at
// the end, in view if the window has room there and beyond the right arrow if not. The gaps close as the
// window moves.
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

  std::string name{};  // empty for a slot that an item left
  int count = 0;
  engine::Callback func{};  // runs each time one of the item lands
  OwnHandlers own{};
  bool landed = false;
  bool returning = false;
  bool unseen = false;  // it landed out of view, and the window has not shown it since
};

class InventoryList {
 public:
  explicit InventoryList(int slots) : slots_(slots) {}

  int Slots() const { return slots_; }
  // Empty slots included, which have no name.
  const std::vector<InventoryEntry>& Entries() const { return entries_; }
  // Null without an entry. Good until the next add or removal.
  InventoryEntry* Find(std::string_view item);
  const InventoryEntry* Find(std::string_view item) const;
  // From 0; -1 anywhere left of the window, and Slots() anywhere right of it.
  int SlotOf(const InventoryEntry& entry) const;

  // Stacks; or takes the first empty slot in view; or else comes at the end. The window stays where it is.
  InventoryEntry& Add(const std::string& item);
  // Stacks; or takes the slot at `index` (from the left of all entries) where it is empty, or goes in
  // there. The window keeps what it shows.
  InventoryEntry& AddAt(const std::string& item, int index);
  // Leaves its slot empty when it lies in view with items after it; `packed`, as while a game loads, the
  // others close up at once.
  void Remove(const InventoryEntry& entry, bool packed = false);
  bool ScrollTo(const InventoryEntry& entry);  // false when it is in view already
  bool CanScroll(int step) const;
  void Scroll(int step);  // closes the gaps first
  void SeeWindow();       // what lies in view has been seen

 private:
  int IndexOf(const InventoryEntry& entry) const { return static_cast<int>(&entry - entries_.data()); }
  bool InView(int index) const { return index >= left_ && index < left_ + slots_; }
  void Pack();
  void DropTrailingGaps();

  std::vector<InventoryEntry> entries_;
  int slots_;
  int left_ = 0;
};

}  // namespace game
