/*
 * Fades the highlights of dialog controls as the pointer enters and leaves, and switches the
 * cursor between hand and default. Layouts reach the handlers through the operations that Init
 * defines, while BindButton attaches the button pair directly to an object. The handlers all end
 * in FadeIn or FadeOut, which start from the glow's current alpha, so no hover state is stored
 * here.
 */
#include "game/services/hover_glow.h"

#include "engine/layouts.h"
#include "game/services/cursor.h"

namespace game {
namespace {

// One glow serves all the profile rows and is moved to the row under the pointer.
constexpr char PROFILE_ROW_GLOW[] = "spr_dialog_profile_names_focus";

}  // namespace

void HoverGlow::Init() {
  const auto define = [this](std::string_view name, engine::Operation operation) {
    // "ButtonMouseEnter" becomes "common_impl.DialogButtonMouseEnter", the name by which a layout
    // must call it.
    level.engine.layouts.Define(Format("common_impl.Dialog{}", name), std::move(operation));
  };
  define("ButtonMouseEnter", [this](auto& call) { DialogButtonMouseEnter(call.Text(0)); });
  define("ButtonMouseLeave", [this](auto& call) { DialogButtonMouseLeave(call.Text(0)); });
  define("CheckMouseEnter", [this](auto& call) { DialogCheckMouseEnter(call.Text(0)); });
  define("CheckMouseLeave", [this](auto& call) { DialogCheckMouseLeave(call.Text(0)); });
  define("ScrollMouseEnter", [this](auto& call) { DialogScrollMouseEnter(call.Text(0), call.Text(1)); });
  define("ScrollMouseLeave", [this](auto& call) { DialogScrollMouseLeave(call.Text(0), call.Text(1)); });
  define("ProfileMouseEnter",
         [this](auto& call) { DialogProfileMouseEnter(static_cast<int>(call.Number(0))); });
  define("ProfileMouseLeave", [this](auto&) { DialogProfileMouseLeave(); });
}

void HoverGlow::FadeIn(const Object& glow, engine::Ease ease) {
  // The time shrinks with the distance left, which keeps the average speed the same after an
  // interrupted fade. From alpha 0.25, fading in takes 0.75 of ANIM_TIME and fading out takes
  // 0.25.
  glow.FadeTo(1, ANIM_TIME * (1 - glow->alpha), ease);
}

void HoverGlow::FadeOut(const Object& glow, engine::Ease ease, Callback done) {
  glow.FadeTo(0, ANIM_TIME * glow->alpha, ease, std::move(done));
}

void HoverGlow::DialogButtonMouseEnter(const std::string& but_name) {
  level.cursor.Show(CURSOR_HAND);
  // The glows must be shown again first, because the end of a leave hides and deactivates them.
  for (const std::string& twin : Twins(but_name)) FadeIn(scene[twin].SetVisible(true).SetActive(true));
}

void HoverGlow::DialogButtonMouseLeave(const std::string& but_name) {
  level.cursor.Show(CURSOR_DEFAULT);
  for (const std::string& twin : Twins(but_name)) {
    const Object glow = scene[twin];
    FadeOut(glow.SetVisible(true).SetActive(true), LINEAR,
            [glow] { glow.SetVisible(false).SetActive(false); });
  }
}

void HoverGlow::BindButton(const Object& button, const std::string& but_name) {
  button.OnHover([this, but_name] { DialogButtonMouseEnter(but_name); },
                 [this, but_name] { DialogButtonMouseLeave(but_name); });
}

void HoverGlow::DialogCheckMouseEnter(const std::string& sender_name) { HoverCheck(sender_name, true); }

void HoverGlow::DialogCheckMouseLeave(const std::string& sender_name) { HoverCheck(sender_name, false); }

void HoverGlow::DialogScrollMouseEnter(const std::string& sender_name, const std::string& scroll_name) {
  HoverScroll(sender_name, scroll_name, true);
}

void HoverGlow::DialogScrollMouseLeave(const std::string& sender_name, const std::string& scroll_name) {
  HoverScroll(sender_name, scroll_name, false);
}

void HoverGlow::DialogProfileMouseEnter(int number) {
  level.cursor.Show(CURSOR_HAND);
  // Only y follows the row, so the glow keeps its own x.
  FadeIn(scene[PROFILE_ROW_GLOW].SetY(scene[Format("obj_dialog_profile_names_{}", number)]->pos.y));
}

void HoverGlow::DialogProfileMouseLeave() {
  level.cursor.Show(CURSOR_DEFAULT);
  FadeOut(scene[PROFILE_ROW_GLOW]);
}

Names HoverGlow::Twins(const std::string& control) const {
  Names twins{Format("spr_{}_focus", control)};
  // The animated twin is left out while performance is reduced.
  if (!level.engine.ReducedPerformance()) twins.push_back(Format("anm_{}_focus", control));
  return twins;
}

void HoverGlow::HoverCheck(const std::string& sender_name, bool over) {
  // For the sender "sound" this lights "spr_dialog_sound_check_focus", its animated twin and the
  // label's "spr_dialog_sound_focus".
  HoverControl(Format("dialog_{}_check", sender_name), Format("dialog_{}", sender_name), over);
}

void HoverGlow::HoverScroll(const std::string& sender_name, const std::string& scroll_name, bool over) {
  const std::string stem = Format("dialog_{}_{}", sender_name, scroll_name);
  HoverControl(stem + "_scroll_slider", stem + "_header", over);
}

// Only the alpha changes here. Unlike with buttons, the visible and active flags are left as they
// are. The label has no animated twin.
void HoverGlow::HoverControl(const std::string& control, const std::string& label, bool over) {
  level.cursor.Show(over ? CURSOR_HAND : CURSOR_DEFAULT);
  Names glows = Twins(control);
  glows.push_back(Format("spr_{}_focus", label));
  for (const std::string& glow : glows) over ? FadeIn(scene[glow]) : FadeOut(scene[glow]);
}

}  // namespace game
