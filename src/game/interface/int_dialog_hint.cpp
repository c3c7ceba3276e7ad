/*
 * Offers a trip to another room on a card that shows a shrunken live copy of that room over its
 * fixed picture. Show builds the card and binds the room to the travel controls; a press there
 * goes to the room, while the other ways out just hide the card. Both end in HideEnd, which
 * deletes the copy and reports the hiding.
 */
#include "game/interface/int_dialog_hint.h"

#include <utility>

#include "game/interface/frame/interface.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/room_switcher.h"
#include "game/services/audio.h"

namespace game {
namespace {

constexpr double SHOW_ANIM_TIME = 0.3;
constexpr char CARD[] = "spr_int_dialog_hint";
constexpr char COPY[] = "_int_dialog_hint_card";  // the suffix of the room's copy on the card
constexpr Vec2 CARD_SIZE{384, 216};

// The copy is only a picture: it takes no press, and keeps no timer that could act for the room.
void DropTimers(engine::Scene& scene, const std::string& name) {
  // Children go first, because a timer may sit at any depth and its own children are reached
  // through it.
  for (const std::string& child : scene[name].Children()) DropTimers(scene, child);
  if (scene[name].GetKind() == Kind::TIMER) scene[name].Delete();
}

}  // namespace

void DialogHint::Init() {
  for (const char* way_out : {"obj_int_dialog_hint_close", "obj_int_dialog_hint_outside"}) {
    scene[way_out].OnPress([this] { Hide(); });
  }
}

void DialogHint::Show(const std::string& room) {
  if (!std::exchange(shown_, true)) level.interface.OpenModal(Name());
  offering_ = true;
  scene[CARD].SetRes(Format("assets/levels/{}/{}/miniback", level.level_loader.Plan().name, room));
  DrawRoom(room);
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
  // The offer ends at once here, though the card still fades; a plain Hide leaves it standing
  // until HideEnd.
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

void DialogHint::DrawRoom(const std::string& room) {
  ForgetRoom();
  // A room that is not in the scene leaves the card with the fixed picture alone.
  if (!scene[room].Exists()) return;
  const double scale = CARD_SIZE.x / engine::WIDE_WIDTH;
  const Vec2 middle = engine::FIELD_SIZE / 2;
  const Object copy = scene[room].CloneTree(COPY, CARD);
  copy.SetInput(false).SetEnabled(true).SetVisible(true).SetAlpha(1).SetAngle(0).SetDepth(0);
  // The wide room's width is scaled to the card's 384, and the shift by the scaled middle brings
  // the field's centre onto the card's origin.
  copy.SetScale({scale, scale}).SetPos(middle * -scale);
  copy.SetCrop(Rect{middle.x - engine::WIDE_WIDTH / 2.0, 0, engine::WIDE_WIDTH, engine::FIELD_SIZE.y});
  DropTimers(scene, copy.Name());
  room_copy_ = copy.Name();
}

void DialogHint::ForgetRoom() {
  if (!room_copy_.empty()) scene[std::exchange(room_copy_, {})].Delete();
}

void DialogHint::HideEnd() {
  offering_ = false;
  // The copy is kept through the fade, so that the card does not lose its picture early.
  ForgetRoom();
  level.engine.bus.Send(EventDialogHintHide{});
  EndHide();
}

}  // namespace game
