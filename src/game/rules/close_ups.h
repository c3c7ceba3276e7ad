// Opens and closes the panel in which the player builds a composite item.
#pragma once

#include <optional>
#include <string>

#include "game/kernel/module.h"

namespace game {

class CloseUps : public Module {
 public:
  using Module::Module;

  void Init();

  // A click on "inv_<key>" in the bar: opens its panel, or closes the one that is open.
  void ShowDeployInv(const std::string& inv_obj);
  // Closes the open panel, and hands out the item if it is finished.
  void HideDeployInv();
  // The panel calls this however it is closed, so that no puzzle's buttons outstay it.
  void LeavePuzzle(const std::string& key);

 private:
  std::optional<std::string> OpenKey() const;
};

}  // namespace game
