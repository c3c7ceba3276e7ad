// The inventory bar: which items the player holds, how they fly in, and how they are carried out and back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/interface/frame/widget.h"
#include "game/interface/inventory_drawer.h"
#include "game/interface/inventory_list.h"

namespace game {

class Inventory : public Widget {
 public:
  explicit Inventory(Level& level);
  void Init() override;

  // `object` is the scene object that flies in, and `res` the picture that it turns into on the way, if not
  // the item's own. `func` runs on landing. The item is draggable as soon as the call returns.
  void AddObject(const std::string& item, const std::string& object = {}, Callback func = {},
                 const std::string& res = {});
  void DeleteObject(const std::string& item);  // whatever its count
  void PutBack(const std::string& item);       // out of the hand and home to its slot, used nowhere
  // What an item became takes its slot, as `object` flies in.
  void ReplaceObject(const std::string& item, const std::string& by, const std::string& object);
  void ShowObject(const std::string& item);  // scrolls it into view

  Names Items() const;  // from the left
  bool Has(const std::string& item) const;
  int Count(const std::string& item) const;
  const std::optional<std::string>& Dragged() const { return dragged_; }
  bool Flying() const;  // an item is on its way in, or back

  void Open() { drawer_.Open(); }
  void Close() { drawer_.Close(); }
  bool IsOpen() const { return drawer_.IsOpen(); }
  double OpenTop() const { return drawer_.OpenTop(); }
  void SetAutohide(bool on, bool force = false) { drawer_.SetAutohide(on, force); }
  bool GetAutohide() const { return drawer_.GetAutohide(); }
  void ShowForTaskHeader() { drawer_.Hold(true); }
  void HideForTaskHeader() { drawer_.Hold(false); }
  void SetFreeze(bool frozen);

 private:
  // Adds as AddObject does, or into the slot at `at` of all entries.
  void AddInto(std::optional<int> at, const std::string& item, const std::string& object, Callback func,
               const std::string& res);
  void BindArrow(const std::string& side, int step);
  void TakeOver(InventoryEntry& entry);
  void HandBack(const InventoryEntry& entry);
  void ArrowClick(int step);
  void BuildHolders(const InventoryEntry& entry);
  void MoveObjects();
  void ShowEmptySlots();
  void ShowUnseen();

  void FlyIn(const InventoryEntry& entry, const std::string& object, const std::string& res);
  Object MakeMorph(const std::string& item, const std::string& res, int number) const;
  void Land(const std::string& item);

  void Hover(const std::string& item, bool over);
  void StartDrag(const std::string& item);
  void StopDrag(const std::string& item);
  void LetGo();
  bool MayDrop() const;
  void FlyBack(InventoryEntry& entry);

  InventoryList list_;
  InventoryDrawer drawer_;
  std::optional<std::string> dragged_;
  int flying_in_ = 0;
};

}  // namespace game
