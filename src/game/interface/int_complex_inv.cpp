/*
 * Fades a borrowed object in and out through four states, so that a Show or Hide that comes during
 * a fade is ignored.
 */
#include "game/interface/int_complex_inv.h"

namespace game {
namespace {

constexpr double SHOW_ANIM_TIME = 0.5;

}  // namespace

void ComplexInv::Show(const std::string& object) {
  if (state_ != State::HIDDEN) return;
  state_ = State::SHOWING;
  object_ = object;
  scene[object_].AttachTo(Impl().Name()).SetPos({});
  Root().SetActive(true).SetVisible(true).SetAlpha(0).FadeTo(1, SHOW_ANIM_TIME, SMOOTH, [this] {
    Root().SetInput(true);
    state_ = State::SHOWN;
  });
}

void ComplexInv::Hide() {
  if (state_ != State::SHOWN) return;
  state_ = State::HIDING;
  Root().SetInput(false).FadeTo(0, SHOW_ANIM_TIME, SMOOTH, [this] {
    Root().SetEnabled(false);
    // Detached only after the fade, or the close-up would vanish before its panel.
    scene[object_].Detach();
    state_ = State::HIDDEN;
  });
}

}  // namespace game
