// The inventory bar as a drawer: when it slides open, and when auto-hide lets it slide shut.
#pragma once

#include <functional>

#include "game/kernel/module.h"

namespace game {

class InventoryDrawer : public Module {
 public:
  // While `busy` answers true, something flies or is carried, and the drawer stays open.
  InventoryDrawer(Level& level, std::function<bool()> busy) : Module(level), busy_(std::move(busy)) {}
  void Init();

  void Open();       // and stays so for a while
  void Close();      // in a moment, if auto-hide is on and nothing holds it
  void ItemAdded();  // opens for as long as the item flies
  void CheckHide();
  void ItemLeft();  // by the pointer
  void Hold(bool open);

  bool IsOpen() const { return open_; }
  // Where the top of the bar stands on the screen once it is open, whether or not it is now.
  double OpenTop() const;
  void SetAutohide(bool on, bool force);
  bool GetAutohide() const { return autohide_; }

 private:
  void SlideOpen();
  void SlideShut();
  void ArmCloseTimer();

  std::function<bool()> busy_;
  bool autohide_ = true;
  bool open_ = false;
  bool wanted_ = false;  // the player, or a hint, has asked for it
  bool held_ = false;    // by a task header
};

}  // namespace game
