#include "game/interface/frame/int_dialog.h"

#include <utility>

#include "game/interface/frame/interface.h"
#include "game/interface/frame/sized_frame.h"

namespace game {
namespace {

// As tall as the longest rules need, and still clear of the screen's edges.
constexpr FrameSizing SIZING{.border = {100, 100}, .min = {300, 240}, .max = {500, 620}};
constexpr double FADE_TIME = 0.3;

}  // namespace

void TextDialog::Init() {
  scene["obj_dialog_transpanent"].OnPress([this] { Hide(); });
}

void TextDialog::Show(const std::string& text, Vec2 pos, bool pauses_level) {
  const Vec2 text_size = scene["txt_int_dialog"].SetText(text).DrawnSize();
  SizedFrame(scene, Name()).Resize(SIZING.Fit(text_size));
  Root().SetPos(pos);
  if (!std::exchange(open_, true)) level.interface.OpenModal(Name());
  if (pauses_level && !level.engine.LevelPaused()) Pause(true);
  Inner().SetEnabled(true).SetAlpha(0).FadeTo(1, FADE_TIME, EASE_OUT);
}

void TextDialog::Hide() {
  if (!std::exchange(open_, false)) return;
  level.interface.CloseModal();
  if (paused_) Pause(false);
  BeginHide();
  Inner().FadeTo(0, FADE_TIME, EASE_OUT, [this] { EndHide(); });
}

// A lock may wait for something in the paused level, and must not cover the notice that resumes it.
void TextDialog::Pause(bool paused) {
  paused_ = paused;
  level.interface.SetWidgetInput(WidgetId::LOCK, !paused);
  level.engine.PauseLevel(paused);
}

}  // namespace game
