// The fanfare at the end of a hidden-object scene: shows the prize, and a press leaves the scene.
// The prize, "spr_<scene>_win", is centred on its own origin and about 200 across.
#pragma once

#include <string>

#include "game/interface/frame/widget.h"

namespace game {

class DialogHo : public Widget {
 public:
  explicit DialogHo(Level& level) : Widget(level, "int_dialog_ho") {}

  void Init() override;
  void Dismiss() override { MouseDown(); }

  void Show(const std::string& item);
  void Hide();
  void MouseDown();
  // For one showing, a press runs this in place of `MouseDown`.
  void SetPress(Callback press);
  // What a press on the dialog does. The back key leaves a won scene so, and the prize is handed over.
  void Press();
  bool IsShown() const { return shown_; }

 private:
  void HideEnd();

  std::string item_;
  Callback press_;
  bool shown_ = false;
};

}  // namespace game
