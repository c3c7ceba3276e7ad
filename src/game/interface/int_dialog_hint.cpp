#include "game/interface/int_dialog_hint.h"

#include <utility>

#include "game/interface/frame/interface.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/room_switcher.h"
#include "game/services/audio.h"

namespace game {
namespace {

constexpr double SHOW_ANIM_TIME = 0.3;

}  // namespace

void DialogHint::Init() {
  for (const char* way_out : {"obj_int_dialog_hint_close", "obj_int_dialog_hint_outside"}) {
    scene[way_out].OnPress([this] { Hide(); });
  }
}

void DialogHint::Show(const std::string& room) {
  if (!std::exchange(shown_, true)) level.interface.OpenModal(Name());
  offering_ = true;
  scene["spr_int_dialog_hint"].SetRes(
      Format("assets/levels/{}/{}/miniback", level.level_loader.Plan().name, room));
  scene["txt_int_dialog_hint_room_name"].SetText("pop_" + GetObjectName(room));
  for (const char* control : {"obj_int_dialog_hint_teleport", "obj_int_dialog_hint_teleport_button"}) {
    scene[control].OnPress([this, room] { MouseDown(room); });
  }
  level.audio.PlaySfx("aud_zoom_in_zz");
  Inner().SetEnabled(true).SetAlpha(0).FadeTo(1, SHOW_ANIM_TIME, EASE_OUT);
}

void DialogHint::MouseDown(const std::string& dialog_room) {
  level.room_switcher.GotoRoom(dialog_room);
  Hide();
  offering_ = false;
  level.engine.bus.Send(EventDialogHintGo{});
  level.audio.PlaySfx("aud_go_now");
}

void DialogHint::Hide() {
  if (!std::exchange(shown_, false)) return;
  level.interface.CloseModal();
  BeginHide();
  Inner().FadeTo(0, SHOW_ANIM_TIME, EASE_OUT, [this] { HideEnd(); });
}

void DialogHint::HideEnd() {
  offering_ = false;
  level.engine.bus.Send(EventDialogHintHide{});
  EndHide();
}

}  // namespace game
