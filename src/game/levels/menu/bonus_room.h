// A room that shows what the profile has earned. It opens from the extras or over a running game, and leads
// back there.
#pragma once

#include <string>

#include "game/levels/menu/menu_room.h"

namespace game::menu {

class BonusRoom : public MenuRoom<CollectionRoom> {
 public:
  using MenuRoom::MenuRoom;

  void PreOpen() override;
  void Close() override;
  void Hide() override;

 protected:
  bool OverGame() const;
  void BindExit(const std::string& button);

  // The framed window "obj_<word>_window", which tells of the thing under the pointer.
  void ShowWindow(Vec2 pos, Vec2 size);
  void HideWindow();
  double RightEdge() const;  // of the screen, in the field

 private:
  Object Window() const { return scene[Format("obj_{}_window", Word())]; }
};

}  // namespace game::menu
