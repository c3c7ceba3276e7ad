// The frame and close button of a zoom zone. Each zone gets a copy of the widget, which zooms with it. It
// follows the zoom zones' notices.
#pragma once

#include <optional>
#include <string>

#include "game/interface/frame/widget.h"
#include "game/kernel/zone_view.h"

namespace game {

class FrameSubroom : public Widget {
 public:
  explicit FrameSubroom(Level& level) : Widget(level, "int_frame_subroom", FullHand::KEEPS) {}
  void Init() override;

  void Show(const std::string& zone, ZoneFrame kind);
  // These two act on the frame last shown.
  void Construct(Vec2 picture_size, std::optional<Vec2> button);
  void Hide();
  void BlockClose(bool block) { block_ = block; }
  // The last frame's, which is gone with it.
  std::optional<Object> CloseButton() const {
    if (suffix_.empty()) return std::nullopt;
    return Copy("obj_int_frame_subroom_button");
  }

 private:
  void BindCloseButton();
  Object Copy(const std::string& original) const { return scene[original + suffix_]; }

  std::string suffix_;  // of the last copy's names: "_zz_tree"
  bool block_ = false;
};

}  // namespace game
