/*
 * Gives room layouts the operations that they call by name, such as "common_impl.GotoRm", and
 * carries them out. Init ties each name to a handler that turns the call's texts into a room,
 * zone, cursor or tooltip. Going to a room or zoom zone first removes the latest hint effect,
 * while the pointer's entering and leaving a gate set and reset the cursor, glow and tooltip.
 */
#include "game/rules/gates.h"

#include "engine/layouts.h"
#include "game/interface/frame/interface.h"
#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/hints.h"
#include "game/services/hover_glow.h"

namespace game {
namespace {

// The operations that lead to another room, and the prefix of the room's name.
constexpr std::pair<const char*, const char*> WAYS[] = {
    {"common_impl.GotoRm", "rm_"}, {"common_impl.GotoHo", "ho_"}, {"common_impl.GotoMg", "mg_"}};

}  // namespace

void Gates::Init() {
  engine::Layouts& layouts = level.engine.layouts;
  layouts.Define("common_impl.GotoRm", [this](auto& call) { GotoRm(call.Text(0)); });
  layouts.Define("common_impl.GotoHo", [this](auto& call) { GotoHo(call.Text(0)); });
  layouts.Define("common_impl.GotoMg", [this](auto& call) { GotoMg(call.Text(0)); });
  // A room's pictures are made ready while the pointer is over a way to it.
  for (const auto& [operation, prefix] : WAYS) {
    // An empty argument yields an empty name; without the test it would yield the bare prefix,
    // such as "rm_", as if that were a room.
    layouts.Foresee(operation, [prefix](const engine::OperationCall& call) {
      return call.Text(0).empty() ? "" : prefix + call.Text(0);
    });
  }
  layouts.Define("common_impl.GotoZz",
                 [this](auto& call) { GotoZz(call.Text(0), ParseZoneFrame(call.Text(1))); });
  layouts.Define("common_impl.GateMouseEnter", [this](auto& call) {
    // A word that names no cursor falls back to the default one.
    GateMouseEnter(CursorFromWord(call.Text(0)).value_or(CURSOR_DEFAULT), call.Text(1), call.sender);
  });
  layouts.Define("common_impl.GateMouseLeave", [this](auto& call) { GateMouseLeave(call.sender); });
  layouts.Define("common_impl.PopupShow", [this](auto& call) { PopupShow(call.Text(0)); });
  layouts.Define("common_impl.PopupHide", [this](auto&) { PopupHide(); });
}

void Gates::Goto(const std::string& room) {
  level.hints.DeleteHintFx();
  level.room_switcher.GotoRoom(room);
}

void Gates::GotoZz(const std::string& zz_name, ZoneFrame frame) {
  level.hints.DeleteHintFx();
  level.interface.HideRemark();  // it was said of what the close-up now covers; its own words come after
  level.zoom_zones.GotoSubRoom("zz_" + zz_name, {.frame = frame});
}

void Gates::GateMouseEnter(CursorId cursor, const std::string& popup_text, const std::string& sender) {
  level.cursor.Show(cursor);
  HoverGlow::FadeIn(GlowOf(sender));
  if (!popup_text.empty()) PopupShow(popup_text);
}

void Gates::GateMouseLeave(const std::string& sender) {
  level.cursor.Show(CURSOR_DEFAULT);
  HoverGlow::FadeOut(GlowOf(sender));
  PopupHide();
}

void Gates::PopupShow(const std::string& popup_text) { level.interface.PopupShow("pop_" + popup_text); }

void Gates::PopupHide() { level.interface.PopupHide(); }

// Entering and leaving both ask here, so that the glow fades out on the object where it came in. A
// gate "grm_hall_yard" with an empty `res` glows through "grm_hall_yard_focus".
Object Gates::GlowOf(const std::string& gate) const {
  return scene[scene[gate]->res.empty() ? gate + "_focus" : gate];
}

}  // namespace game
