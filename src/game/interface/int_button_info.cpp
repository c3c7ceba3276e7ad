#include "game/interface/int_button_info.h"

#include <utility>

namespace game {
namespace {

constexpr double MOVE_ANIM_TIME = 0.6;
constexpr double SLIDE_DISTANCE = 128;

}  // namespace

void SlideButton::Init() {
  PlainButton::Init();
  pos_y_ = Impl()->pos.y;
}

// It answers a press from the start of its slide: a press on it as it comes in is meant for it.
void SlideButton::Show() {
  BeginShow();
  EndShow();
  Impl().SetY(pos_y_ + std::exchange(shift_y, 0));
  Impl().Animate(Track::POS_X, {{0, EASE_OUT, AwayX()}, {MOVE_ANIM_TIME, EASE_OUT, RestX()}}, [this] {
    WideScreenUpdate();  // the width may have changed on the way
    EndShow();
  });
}

void SlideButton::Hide() {
  BeginHide();
  Impl().Animate(Track::POS_X, {{0, EASE_IN, Impl()->pos.x}, {MOVE_ANIM_TIME, EASE_IN, AwayX()}}, [this] {
    EndHide();
    Hidden();
  });
}

// Only a slide out takes input away while the button is still drawn.
void SlideButton::PutAway() {
  if (!Inner()->visible || Inner()->input) return;
  Impl().Stop(Track::POS_X).SetX(AwayX());
  EndHide();
  Hidden();
}

// A puzzle that moves a button to the right edge mirrors it, and then it slides out on that side.
double SlideButton::AwayX() const {
  return RestX() - SLIDE_DISTANCE * scene["obj_" + Impl().Name()]->scale.x;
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
