// The pattern of a chapter's composite items, which the player builds in close-ups from the parts found.
// Its layout, "mod_<level>_inv", holds the chapter's inventory items under "<level>_inv_hub" and the
// close-ups "deploy_inv_<key>" under "<level>_inv_deploy".
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/kernel/room.h"
#include "game/story/steps.h"

namespace game {

struct CompositeItem {
  // A part, and the steps after which it is in hand and fits.
  struct Part {
    std::string use;
    Names fits_after;
  };

  std::string key;          // "torch": the item "inv_torch"
  std::vector<Part> parts;  // they light the item's plus badge
  Names other_steps;        // clicks and puzzles that must also be done
  std::string result;       // "littorch": the step "get_littorch" gives "inv_littorch"
  std::string object;       // what is pressed to take it: "spr_deploy_<result>"
  Names pressed_too;        // other pictures of it that take the press
  std::string flies;        // the object
  std::string hint_object;  // where the hint points: the object
  std::string sparkle;      // "gfx_deploy_<result>"
  Callback opened;          // after a press on the item in the bar
  Callback taken;           // live, once the result is out and the close-up is closing
};

class CompositeItems : public CompositeItemModule, protected Steps {
 public:
  CompositeItems(Level& level, std::string chapter);

  void Init() final;
  void PanelClosed(const std::string& key) final;
  bool WaitsToBeTaken(const std::string& item) const final;

 protected:
  virtual void InitItems() = 0;

  // Gives the close-up as the zone of the item's steps. When they are all done the result shows, and it is
  // handed out by a press or when the panel closes.
  Zone AddItem(CompositeItem item);

 private:
  static Names StepsOf(const CompositeItem& item);
  void InitResult(const CompositeItem& item, Zone close_up);
  void InitBadge(const CompositeItem& item);
  void TakeResult(const CompositeItem& item);
  void ApplyGameMode();

  std::string chapter_;
  std::map<std::string, CompositeItem> deploy_inventory_;
  bool closing_ = false;            // the result is handed out by the panel's closing
  std::set<std::string> going_in_;  // parts that have left the bar and are being fitted
};

}  // namespace game
