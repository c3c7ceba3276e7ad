/*
 * Covers the game with an overlay on a pause notice and, on a phone, when the application leaves
 * the front. On iOS the level freezes as the overlay appears. On Android the freeze waits for the
 * resume notice, and a tap then thaws the level. Freezing stops the level, the sound, an open
 * dialogue and its video together.
 */
#include "game/interface/frame/int_pause.h"

#include <utility>

#include "engine/log.h"
#include "engine/notices.h"
#include "game/interface/frame/interface.h"
#include "game/interface/int_dialog_video.h"
#include "game/services/handheld.h"

namespace game {
namespace {

using engine::Device;

constexpr char OVERLAY[] = "obj_int_pause_pause";

}  // namespace

void PauseOverlay::Init() {
  const Device device = level.engine.facts.device;
  Listen<engine::PauseNotice>([this, device](const auto& notice) {
    if (device == Device::ANDROID) {
      AndroidPause(notice.paused);
    } else if (notice.paused) {
      Show();
    } else {
      Hide();
    }
  });
  if (!level.handheld.IsPhone()) return;

  scene[OVERLAY].OnPress([this] { Hide(); });
  Listen<engine::ApplicationPausedNotice>([this, device](const auto& notice) {
    if (notice.paused) {
      Show();
    } else if (device == Device::IOS) {
      Hide();
    }
  });
}

void PauseOverlay::Show() {
  const auto& facts = level.engine.facts;
  if (facts.editor_build) return;
  // A fade left over from Hide is stopped first, or it would go on lowering the alpha set here. On
  // iOS the overlay takes no press, as the return to the front hides it.
  scene[OVERLAY].Stop(Track::ALPHA).SetAlpha(1).SetEnabled(true).SetInput(facts.device != Device::IOS);
  if (facts.device == Device::IOS) Freeze();
  pause_active_ = facts.device == Device::ANDROID;
}

// The game comes back to the front, and waits for a tap.
void PauseOverlay::AndroidPause(bool pause) {
  level.engine.log.Write(
      Format("int_pause -> private.Pause msg:PauseNotice params.pause:{:d} private.pause_active:{}", pause,
             pause_active_));
  // The exchange lets one resume through for each Show; a second finds the flag cleared and
  // freezes nothing.
  if (pause || !std::exchange(pause_active_, false)) return;
  scene[OVERLAY].SetInput(true);
  Freeze();
}

void PauseOverlay::Hide() {
  if (level.engine.facts.editor_build) return;
  pause_active_ = false;
  // Stays opaque for 0.2 seconds while the text swells, then fades until 0.5; the level does not
  // wait for that.
  scene[OVERLAY].Animate(Track::ALPHA, {{0, SMOOTH, 1}, {0.2, SMOOTH, 1}, {0.5, SMOOTH, 0}},
                         [this] { scene[OVERLAY].SetEnabled(false); });
  scene["spr_int_pause_pause_text"].Animate(Track::SCALE,
                                            {{0, SMOOTH, 1}, {0.2, SMOOTH, 1.2}, {0.4, SMOOTH, 1}});
  if (level.handheld.IsPhone()) Thaw();
}

void PauseOverlay::Freeze() {
  SetRunning(false);
  const Object dialogue = level.interface.WidgetRoot(WidgetId::DIALOG_CHARACTER);
  // A dialogue that was already inactive is not marked, so Thaw won't switch it on. A second
  // Freeze stops here too, and leaves the mark of the first.
  if (!dialogue->active) return;
  dialogue_frozen_ = true;
  dialogue.SetActive(false);
}

void PauseOverlay::Thaw() {
  SetRunning(true);
  if (std::exchange(dialogue_frozen_, false)) {
    level.interface.WidgetRoot(WidgetId::DIALOG_CHARACTER).SetActive(true);
  }
}

void PauseOverlay::SetRunning(bool running) {
  level.engine.PauseLevel(!running);
  level.engine.sound.SetPaused(!running);
  const auto* dialog = level.interface.Find<DialogVideo>();
  if (const auto video = dialog ? dialog->GetDialogVideoActive() : std::nullopt) {
    scene[*video].SetPlaying(running);
  }
}

}  // namespace game
