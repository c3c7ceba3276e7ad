// The hint's offer to travel to the room in which the next step waits.
#pragma once

#include <string>

#include "game/interface/frame/widget.h"

namespace game {

class DialogHint : public Widget {
 public:
  explicit DialogHint(Level& level) : Widget(level, "int_dialog_hint") {}

  void Init() override;
  void Dismiss() override { Hide(); }

  void Show(const std::string& room);
  void Hide();
  void MouseDown(const std::string& dialog_room);
  // From its show until the player has gone, or it has faded away.
  bool Offering() const { return offering_; }

 private:
  void HideEnd();
  // The room as it stands, small, over its fixed picture: what was taken or opened there shows so.
  void DrawRoom(const std::string& room);
  void ForgetRoom();

  bool shown_ = false;
  bool offering_ = false;
  std::string room_copy_;
};

}  // namespace game
