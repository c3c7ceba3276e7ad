/*
 * Shows a prize with a growing, brightening panel and sends presses to one of two ways out. By
 * default a press goes to MouseDown, which hides the dialog and announces it; a callback given to
 * SetPress replaces that for one showing and has to call Hide itself. The shown_ flag keeps the
 * modal opened and closed in pairs.
 */
#include "game/interface/int_dialog_ho.h"

#include <utility>

#include "game/interface/frame/interface.h"
#include "game/kernel/click_messages.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"

namespace game {
namespace {

constexpr char SCALED_PART[] = "obj_int_dialog_ho_root";
constexpr char PRIZE_HOLDER[] = "obj_int_dialog_ho";
constexpr char BUTTON[] = "obj_int_dialog_ho_button";
constexpr char LABEL[] = "txt_int_dialog_ho_button";
constexpr char NO_PRIZE[] = "txt_int_dialog_ho_none";
constexpr char EXIT_AREA[] = "obj_int_dialog_ho_exit";
constexpr char PRIZE_AREA[] = "obj_int_dialog_ho_focus";
constexpr const char* TRUMPETS[] = {"anm_int_dialog_ho_trumpet_1", "anm_int_dialog_ho_trumpet_2"};

constexpr double SHOW_ANIM_TIME = 0.6;

}  // namespace

void DialogHo::Init() {
  for (const char* control : {BUTTON, EXIT_AREA, PRIZE_AREA}) {
    scene[control].OnPress([this] { Press(); });
  }
  level.cursor.ShowOnHover(scene[EXIT_AREA], CURSOR_DOWN);
  level.cursor.ShowOnHover(scene[PRIZE_AREA], CURSOR_GET);
}

// A scene that gives nothing, as one that opens a way, shows no prize but a word that says so, and its button
// only goes on.
void DialogHo::Show(const std::string& item) {
  const bool prize = scene[item].Exists();
  scene[LABEL].SetText(prize ? "str_int_dialog_ho_button" : "str_int_dialog_ho_button_on");
  scene[NO_PRIZE].SetVisible(!prize);
  // The earlier prize is taken out before the new one goes in, so the holder never shows two.
  scene[std::exchange(item_, item)].Detach();
  scene[item].AttachTo(PRIZE_HOLDER).SetPos({}).SetActive(true).SetVisible(true).SetInput(false);
  if (!std::exchange(shown_, true)) level.interface.OpenModal(Name());
  level.audio.PlaySfx("aud_ho_win");

  for (const char* trumpet : TRUMPETS) scene[trumpet].StopPlaying().SetFrame(0);
  // Alpha stays at 0 for the first 0.3 seconds and reaches 1 at 0.6, so the panel is already
  // partly grown when it appears.
  Inner().SetEnabled(true).Animate(
      Track::ALPHA, {{0, EASE_OUT, 0}, {SHOW_ANIM_TIME / 2, EASE_OUT, 0}, {SHOW_ANIM_TIME, EASE_OUT, 1}});
  scene[SCALED_PART].SetScale(0).ScaleTo(1, SHOW_ANIM_TIME, EASE_OUT, [this] {
    for (const char* trumpet : TRUMPETS) scene[trumpet].Play();
  });
}

void DialogHo::MouseDown() {
  if (!shown_) return;
  Hide();
  level.engine.bus.Send(EventDialogHoHide{});
}

void DialogHo::SetPress(Callback press) { press_ = std::move(press); }

void DialogHo::Press() { press_ ? engine::Run(press_) : MouseDown(); }

void DialogHo::Hide() {
  if (!std::exchange(shown_, false)) return;
  // Dropped at each hiding, or the next showing would run a callback meant for this one.
  press_ = {};
  BeginHide();
  level.interface.CloseModal();
  level.audio.PlaySfx("aud_get_inv_sfx");
  Inner().FadeTo(0, SHOW_ANIM_TIME / 2, EASE_IN);
  // The shrinking takes 0.6 seconds and the fade 0.3, so the cleanup hangs on the longer of the
  // two.
  scene[SCALED_PART].ScaleTo(0, SHOW_ANIM_TIME, EASE_IN, [this] { HideEnd(); });
}

void DialogHo::HideEnd() {
  EndHide();
  scene[std::exchange(item_, {})].Detach();
}

}  // namespace game
