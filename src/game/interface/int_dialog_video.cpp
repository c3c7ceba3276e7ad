#include "game/interface/int_dialog_video.h"

#include <utility>

#include "engine/notices.h"
#include "game/interface/frame/interface.h"
#include "game/interface/text_button.h"
#include "game/kernel/event_queue.h"
#include "game/kernel/object_names.h"
#include "game/services/audio.h"
#include "game/services/cursor.h"
#include "game/services/handheld.h"

namespace game {
namespace {

constexpr char BLOCKER[] = "obj_int_dialog_video_input";
constexpr char BLACK[] = "spr_int_dialog_video_black";
constexpr char SKIP[] = "obj_int_dialog_video_skip";
constexpr char SKIP_LABEL[] = "txt_int_dialog_video_skip";
constexpr char SKIP_TIMER[] = "tmr_int_dialog_video_skip";
constexpr char SUBTITLE[] = "txt_int_dialog_video_subtitle";
constexpr char BAND[] = "spr_int_dialog_video_band";
constexpr char SLIDE_LABEL[] = "txt_int_dialog_video_continue";

constexpr double SKIP_POS_X = 465;  // from the middle: where a talk's skip stands too
constexpr double VIDEO_DEPTH = -1000;
constexpr double SHOW_ANIM_TIME = 0.3;
constexpr double SUBTITLE_SHOW_ANIM_TIME = 0.3;
constexpr double BAND_ANIM_TIME = 0.15;  // faster than the words, so that they never lie on the bare picture
constexpr double SKIP_SHOW_ANIM_TIME = 0.3;
constexpr double SLIDE_SOUND_FADE = 0.5;

}  // namespace

void DialogVideo::Init() {
  scene[SKIP].OnPress([this] { SkipClick(); });
  Listen<engine::SubtitleNotice>([this](const engine::SubtitleNotice& notice) {
    notice.show ? ShowSubtitle(notice.text_id) : HideSubtitle();
  });
}

void DialogVideo::WideScreenUpdate() { scene[SKIP].SetX(SKIP_POS_X + Margin()); }

void DialogVideo::Show(const std::string& object_name, bool block_input, Callback skip_func, double skip_time,
                       int frame_count) {
  if (current_) return;
  level.handheld.KeepAwake(true);
  skip_func_ = std::move(skip_func);
  scene[SKIP_TIMER].StopPlaying();
  // The skip comes once the film is in sight, so that it never lies over the HUD's own buttons as they go.
  scene[SKIP].Stop(Track::ALPHA).SetAlpha(1).SetInput(false).SetVisible(false);
  FitToLabel(scene[SKIP], scene[SKIP_LABEL]);
  scene[BLOCKER].SetInput(block_input);
  frame_count > 0 ? StartSlides(object_name, frame_count) : Take(object_name);
  // A picture of its own covers the screen, and nothing of the HUD shows through it as it fades in or out.
  // It comes and goes through black, so that no ghost of the screen before it shows through the picture.
  const bool covers = !object_name.empty();
  if (covers) hud_hidden_ = level.interface.HideHudInSight(SHOW_ANIM_TIME);
  scene[BLACK].SetVisible(covers);
  if (covers && current_) scene[*current_].SetAlpha(0);

  level.interface.OpenModal(Name());
  const double fade = covers ? SHOW_ANIM_TIME / 2 : SHOW_ANIM_TIME;
  Root().SetEnabled(true).SetAlpha(0).FadeTo(1, fade, SMOOTH, [=, this] {
    if (!covers || !current_) return ShowEnd(skip_time);
    scene[*current_].FadeTo(1, fade, SMOOTH, [=, this] { ShowEnd(skip_time); });
  });
}

void DialogVideo::ShowEnd(double skip_time) {
  if (skip_time == 0) {
    SkipShow();
  } else {
    scene[SKIP_TIMER].StartTimer(skip_time, [this] { SkipShow(); });
  }
}

void DialogVideo::SkipShow() {
  scene[SKIP].SetVisible(true).SetAlpha(0).FadeTo(1, SKIP_SHOW_ANIM_TIME, SMOOTH,
                                                  [this] { scene[SKIP].SetInput(true); });
}

void DialogVideo::Take(const std::string& object_name) {
  current_ = object_name;
  parent_ = scene[object_name].Parent();
  scene[object_name].SetDepth(VIDEO_DEPTH).SetAlpha(1).SetActive(true).SetVisible(true).AttachTo(Name());
}

void DialogVideo::GiveBack() {
  const Object video = scene[*std::exchange(current_, std::nullopt)];
  video.Stop(Track::ALPHA).SetAlpha(1).Detach().AttachTo(parent_);
}

void DialogVideo::Hide() {
  if (!current_ || std::exchange(hiding_, true)) return;
  level.handheld.KeepAwake(false);
  skip_func_ = {};
  slide_count_ = 0;
  scene[SKIP_TIMER].StopPlaying();
  scene[SKIP].Stop(Track::ALPHA).SetInput(false).SetVisible(false);
  scene[BLOCKER].OnPress({}).OnHover({}, {});
  level.interface.CloseModal();
  // The words go at once, with their band: fading out with the picture, they would lie across the bar as it
  // comes back.
  subtitled_ = false;
  scene[SUBTITLE].Stop(Track::ALPHA).SetAlpha(0);
  scene[BAND].Stop(Track::ALPHA).SetAlpha(0);
  // At once, for what follows may hide the HUD again.
  level.interface.ShowHudAgain(std::exchange(hud_hidden_, {}), SHOW_ANIM_TIME);
  const bool covers = scene[BLACK]->visible;
  const double fade = covers ? SHOW_ANIM_TIME / 2 : SHOW_ANIM_TIME;
  // As the black lets the room through, the room takes the presses that are aimed at it.
  const auto fade_out = [this, fade] {
    scene[BLOCKER].SetInput(false);
    Root().FadeTo(0, fade, SMOOTH, [this] { HideEnd(); });
  };
  // The picture goes into black first, and the black then lets the room through.
  if (!covers) return fade_out();
  scene[*current_].FadeTo(0, fade, SMOOTH, fade_out);
}

void DialogVideo::HideEnd() {
  hiding_ = false;
  GiveBack();
  level.handheld.ReleasePicturesOnPhone();
  level.cursor.Show(CURSOR_DEFAULT);
  scene[SLIDE_LABEL].SetVisible(false);
  Root().SetEnabled(false);
  for (const Callback& then : std::exchange(after_film_, {})) engine::Run(then);
}

void DialogVideo::AfterFilm(Callback then) {
  if (!current_) return engine::Run(then);
  after_film_.push_back(std::move(then));
}

void DialogVideo::SkipClick() {
  if (!skip_func_) return;
  level.audio.PlaySfx("aud_click_menu");
  engine::Run(std::exchange(skip_func_, {}));
}

// The band comes in ahead of the words and goes only once they have gone.
// A line that takes over from one still on the screen, or still fading, is there in full at once: faded in
// from where the last one had got to, it would read half see-through for a moment.
void DialogVideo::ShowSubtitle(const std::string& text_id) {
  subtitled_ = true;
  const Object band = scene[BAND];
  const Object subtitle = scene[SUBTITLE].SetText(text_id);
  if (subtitle->alpha > 0) {
    band.Stop(Track::ALPHA).SetAlpha(1);
    subtitle.Stop(Track::ALPHA).SetAlpha(1);
    return;
  }
  band.FadeTo(1, (1 - band->alpha) * BAND_ANIM_TIME, SMOOTH);
  subtitle.FadeTo(1, SUBTITLE_SHOW_ANIM_TIME, SMOOTH);
}

void DialogVideo::HideSubtitle() {
  subtitled_ = false;
  const Object subtitle = scene[SUBTITLE];
  subtitle.FadeTo(0, subtitle->alpha * SUBTITLE_SHOW_ANIM_TIME, SMOOTH, [this] {
    if (subtitled_) return;
    const Object band = scene[BAND];
    band.FadeTo(0, band->alpha * BAND_ANIM_TIME, SMOOTH);
  });
}

void DialogVideo::StartSlides(const std::string& object_name, int count) {
  slides_ = object_name;
  slide_count_ = count;
  scene[SLIDE_LABEL].SetVisible(true);
  scene[BLOCKER].OnPress([this] { slide_ < slide_count_ ? NextFrame(true) : SkipClick(); });
  level.cursor.ShowOnHover(scene[BLOCKER], CURSOR_HAND);
  ShowSlide(1);
}

void DialogVideo::ShowSlide(int number) {
  slide_ = number;
  Take(Format("{}_p{}", slides_, number));
  scene[*current_].Play([this] { NextFrame(false); });
}

// The last slide stays until the player ends the show.
void DialogVideo::NextFrame(bool pressed) {
  if (slide_ >= slide_count_) return;
  scene[*current_].StopPlaying().Detach();
  if (pressed) level.audio.StopAudio(Channel::SFX, SlideSound(slide_));
  ShowSlide(slide_ + 1);
  level.audio.PlayAudio(Channel::SFX, SlideSound(slide_), false, SLIDE_SOUND_FADE);
  level.event_queue.CallEventHandler(Format("{}_p{}", slides_, slide_));
}

std::string DialogVideo::SlideSound(int number) const {
  return Format("common/audio/aud_{}_p{}", GetObjectName(slides_), number);
}

}  // namespace game
