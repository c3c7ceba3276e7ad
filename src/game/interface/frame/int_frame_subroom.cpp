#include "game/interface/frame/int_frame_subroom.h"

#include "game/interface/frame/interface.h"
#include "game/interface/frame/sized_frame.h"
#include "game/kernel/kernel_notices.h"
#include "game/services/cursor.h"
#include "game/services/hover_glow.h"

namespace game {
namespace {

constexpr FrameSizing SIZING{.border = {43, 43}, .min = {260, 260}};
// Every zone is framed, and the frame lies over its picture, whatever the zone asks: a picture that jutted
// past its edge, or stood bare, drew over what lies about it and hid its close button.
constexpr double OVER_DEPTH = 100;

}  // namespace

void FrameSubroom::Show(const std::string& zone, ZoneFrame) {
  suffix_ = "_" + zone;
  Hide();
  Root().CloneTree(suffix_, zone).SetEnabled(true).SetPos({0, 0}).SetDepth(OVER_DEPTH);
  BindCloseButton();
}

void FrameSubroom::Construct(Vec2 picture_size, std::optional<Vec2> button) {
  if (suffix_.empty()) return;
  const SizedFrame frame(scene, Name(), suffix_);
  const Vec2 framed = SIZING.Fit(picture_size);
  frame.Resize(framed);
  if (button) frame.Point("rgt_top").SetPos(*button);
  // What the zone draws stays inside its frame: the border hides the picture's edge, and nothing that moves
  // in the picture passes beyond it.
  scene[suffix_.substr(1)].SetCrop(Rect::Centered(frame.Grid().DrawnSize()));
}

void FrameSubroom::Init() {
  Listen<ZoneNotice>([this](const ZoneNotice& notice) {
    if (notice.phase == ZonePhase::FRAMING) Show(notice.zone, notice.frame);
    if (notice.phase == ZonePhase::OPENING) Construct(notice.size, notice.close_button);
    if (notice.phase == ZonePhase::UNFRAMED) Hide();
  });
}

void FrameSubroom::Hide() {
  if (!suffix_.empty()) Copy(Name()).Delete();
}

void FrameSubroom::BindCloseButton() {
  const std::string glow = Copy("spr_int_frame_subroom_button_focus").Name();
  Copy("obj_int_frame_subroom_button")
      .OnHover(
          [this, glow] {
            level.cursor.Show(CURSOR_HAND);
            HoverGlow::FadeIn(scene[glow], EASE_OUT);
          },
          [this, glow] {
            level.cursor.Show(CURSOR_DEFAULT);
            HoverGlow::FadeOut(scene[glow], EASE_IN);
          })
      .OnPress([this] {
        if (!block_) level.engine.bus.Send(EventFrameSubroomClick{});
      });
}

}  // namespace game
