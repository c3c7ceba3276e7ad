#include "game/interface/int_button_info.h"

#include <utility>

namespace game {
namespace {

constexpr double FADE_TIME = 0.6;

}  // namespace

void FadingButton::Init() {
  PlainButton::Init();
  pos_y_ = Impl()->pos.y;
  if (!Inner()->visible) Impl().SetAlpha(0);
}

// It fades in where it rests, so that no part of it is ever cut by the screen's edge on the way, and it
// answers a press from the start of its fade: a press on it as it comes in is meant for it.
void FadingButton::Show() {
  BeginShow();
  EndShow();
  Impl().Stop(Track::POS_X).SetX(RestX()).SetY(pos_y_ + std::exchange(shift_y, 0));
  Impl().FadeTo(1, FADE_TIME * (1 - Impl()->alpha), EASE_OUT, [this] {
    WideScreenUpdate();  // the width may have changed on the way
    EndShow();
  });
}

void FadingButton::Hide() {
  BeginHide();
  Impl().FadeTo(0, FADE_TIME * Impl()->alpha, EASE_IN, [this] {
    EndHide();
    Hidden();
  });
}

// Only a fade out takes input away while the button is still drawn.
void FadingButton::PutAway() {
  if (!Inner()->visible || Inner()->input) return;
  Impl().Stop(Track::ALPHA).SetAlpha(0);
  EndHide();
  Hidden();
}

void ButtonInfo::Hidden() {
  if (std::exchange(set_default_pos, false)) DefaultPlaces();
}

void ButtonInfo::DefaultPlaces() {
  set_default_pos = false;
  for (const char* button : {"info", "reset"}) {
    scene[Format("obj_int_button_{}_impl", button)].SetPos({}).SetScale(1);
    scene[Format("txt_int_button_{}", button)].SetScale(1);
  }
}

}  // namespace game
