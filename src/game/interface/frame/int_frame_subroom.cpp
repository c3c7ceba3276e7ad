#include "game/interface/frame/int_frame_subroom.h"

#include "game/interface/frame/interface.h"
#include "game/interface/frame/sized_frame.h"
#include "game/kernel/kernel_notices.h"
#include "game/services/cursor.h"
#include "game/services/hover_glow.h"

namespace game {
namespace {

constexpr FrameSizing SIZING{.border = {43, 43}, .min = {260, 260}};
constexpr double OVER_DEPTH = 100;
constexpr double UNDER_DEPTH = -5;

}  // namespace

void FrameSubroom::Show(const std::string& zone, ZoneFrame kind) {
  suffix_ = "_" + zone;
  Hide();
  Root()
      .CloneTree(suffix_, zone)
      .SetEnabled(true)
      .SetPos({0, 0})
      .SetDepth(kind == ZoneFrame::UNDER_FRAME ? UNDER_DEPTH : OVER_DEPTH);
  Copy("grd_int_frame_subroom").SetVisible(kind != ZoneFrame::NOT_FRAME);
  BindCloseButton();
}

void FrameSubroom::Construct(Vec2 picture_size, std::optional<Vec2> button) {
  if (suffix_.empty()) return;
  const SizedFrame frame(scene, Name(), suffix_);
  frame.Resize(SIZING.Fit(picture_size));
  if (button) frame.Point("rgt_top").SetPos(*button);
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
