/*
 * Shows the help panel of a puzzle and lets the player skip the current part once a timer has run
 * down. Show and Hide open and close the panel; Reload starts the recharge, which UpdateDial draws
 * by calling itself again until no time is left. SkipPart reads the same timer, so the dial and
 * the button agree on when a skip is ready.
 */
#include "game/interface/int_puzzlehelp.h"

#include <algorithm>

#include "game/interface/frame/interface.h"
#include "game/interface/frame/sized_frame.h"
#include "game/kernel/level_loader.h"
#include "game/kernel/progress.h"
#include "game/kernel/room_switcher.h"
#include "game/services/audio.h"
#include "game/services/game_mode_rules.h"
#include "game/services/hover_glow.h"

namespace game {
namespace {

constexpr char PANEL[] = "obj_int_puzzlehelp";
constexpr char SKIP[] = "obj_int_puzzlehelp_button_skip";
constexpr char CLOSE[] = "obj_int_puzzlehelp_button_close";
constexpr char RELOAD_TIMER[] = "tmr_int_puzzlehelp_reload";

// Equal min and max hold the width at 490; only the height follows the text, between 210 and 500.
constexpr FrameSizing SIZING{.border = {100, 100}, .min = {490, 210}, .max = {490, 500}};
constexpr double RELOAD_TIME = 15;
constexpr double POLL_TIME = 0.03;
constexpr double SHOW_ANIM_TIME = 0.3;
// The caption of the skip while it recharges: greyed as the HUD's Skip is, yet solid, so that it still reads.
constexpr engine::Color RECHARGING_CAPTION_TINT{0.66, 0.66, 0.7};

}  // namespace

void PuzzleHelp::Init() {
  level.hover_glow.BindButton(scene[SKIP].OnPress([this] { SkipPart(); }), "int_puzzlehelp_skip");
  scene[CLOSE].OnPress([this] { Hide(); });
  scene["obj_int_puzzlehelp_back"].OnPress([this] { Hide(); });
}

void PuzzleHelp::Show(const std::string& text, Vec2 pos) {
  // Called again while open, this only changes text and place, so one CloseModal in Hide is
  // enough.
  if (!open_) level.interface.OpenModal(Name());
  open_ = true;
  const Vec2 text_size = scene["txt_int_puzzlehelp_panel"].SetText(text).DrawnSize();
  SizedFrame(scene, "int_puzzlehelp_panel").Resize(SIZING.Fit(text_size));
  Root().SetPos(pos);
  scene[PANEL].SetEnabled(true).FadeTo(1, SHOW_ANIM_TIME, SMOOTH);
  scene[SKIP].SetEnabled(level.game_mode_rules.Allows(Aid::SKIP));
  UpdateDial();
}

void PuzzleHelp::Hide() {
  if (!open_) return;
  open_ = false;
  level.interface.CloseModal();
  level.audio.PlaySfx("aud_click_menu");
  scene[PANEL].FadeTo(0, SHOW_ANIM_TIME, SMOOTH, [this] { scene[PANEL].SetEnabled(false); });
}

void PuzzleHelp::Reload(double fraction) {
  // A fraction of 0.5 waits 7.5; values outside 0 to 1 are clamped, and 0 leaves the skip ready at
  // once.
  scene[RELOAD_TIMER].StartTimer(RELOAD_TIME * std::clamp(fraction, 0.0, 1.0), {});
  UpdateDial();
}

double PuzzleHelp::GetTimeFull() const { return RELOAD_TIME; }

double PuzzleHelp::GetTimeRemain() const { return scene[RELOAD_TIMER]->time; }

void PuzzleHelp::UpdateDial() {
  const double left = GetTimeRemain() / RELOAD_TIME;
  const Object dial = scene["anm_int_puzzlehelp_skip_load"];
  // With 7.5 of 15 left and a dial of 30 frames this is frame 15.
  dial.SetFrame(static_cast<int>((1 - left) * dial.FrameCount()));
  const bool ready = left <= 0;
  dial.SetVisible(!ready);
  for (const char* lit : {"spr_int_puzzlehelp_button_skip_active", "spr_int_puzzlehelp_skip_ring",
                          "spr_int_puzzlehelp_skip_emblem"})
    scene[lit].SetAlpha(ready ? 1 : 0);
  scene["txt_int_puzzlehelp_skip"].SetTint(ready ? engine::Color{} : RECHARGING_CAPTION_TINT);
  if (left > 0) scene["tmr_int_puzzlehelp_reload_anim"].StartTimer(POLL_TIME, [this] { UpdateDial(); });
}

void PuzzleHelp::SkipPart() {
  if (!open_) return;
  level.audio.PlaySfx("aud_click_menu");
  Room* room = level.level_loader.FindRoom(level.room_switcher.GetCurrent());
  const auto part = room ? room->GetCurrentPuzzlepart() : std::nullopt;
  if (!part) return;
  // Asked only after a part is found, so a room with nothing to skip gives no hint. The recharge
  // is not restarted here; that is left to Reload.
  if (GetTimeRemain() > 0) return level.interface.DialogShow("hnt_not_ready");
  level.progress.EditRecord("win_" + room->Word())["skippuzzle_clk"] = true;
  room->SkipPuzzle(*part);
}

}  // namespace game
