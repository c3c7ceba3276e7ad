/*
 * Answers presses on the hint button and keeps its figure moving while it is charged. Charged and
 * Fidget call each other in turn: "simp" plays, a timer of 5 to 10 runs out, "joy" or "surprise"
 * plays once at random, and its end leads back to Charged.
 */
#include "game/interface/int_button_hint.h"

#include "engine/notices.h"
#include "engine/random.h"
#include "game/kernel/click_messages.h"
#include "game/services/audio.h"
#include "game/services/handheld.h"

namespace game {
namespace {

constexpr int HINT_PRESSED_EVENT = 9;
constexpr int MIN_IDLE_TIME = 5;
constexpr int MAX_IDLE_TIME = 10;

}  // namespace

void ButtonHint::MouseDown() {
  level.engine.bus.Send(engine::ZoomResetCommand{});
  level.handheld.Report(HINT_PRESSED_EVENT);
  // Sent on every press, even during the recharge; `hint_state` is then false, and the receiver
  // can tell that no hint is ready.
  level.engine.bus.Send(EventButtonHintClick{.hint_state = !Charging()});
}

void ButtonHint::SetFreeze(bool frozen) { Part("spr", "freeze").SetVisible(frozen); }

void ButtonHint::Charged() {
  Part("anm", "pers_static").Play("simp");
  Part("tmr", "idle").StartTimer(level.engine.random.Int(MIN_IDLE_TIME, MAX_IDLE_TIME), [this] { Fidget(); });
}

void ButtonHint::Fidget() {
  Part("anm", "pers_static").Play(level.engine.random.Int(0, 1) ? "joy" : "surprise", [this] { Charged(); });
}

void ButtonHint::RechargeEnded() { level.audio.PlaySfx("aud_hinton_sfx"); }

}  // namespace game
