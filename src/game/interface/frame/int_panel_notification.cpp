/*
 * Shows notifications one at a time by sliding a shared panel in, holding it, then sliding it out.
 * The state runs HIDE, SHOWING, SHOW, HIDING and back, moved on by the end of a slide, the timer
 * or a click. One that arrives meanwhile waits in the queue until the panel is out again.
 */
#include "game/interface/frame/int_panel_notification.h"

#include "game/kernel/click_messages.h"

namespace game {
namespace {

constexpr char SLIDER[] = "int_panel_notification_impl_root";
constexpr char STORAGE[] = "int_panel_notification_storage";
constexpr char TIMER[] = "tmr_int_panel_notification";

constexpr double DELAY_TIME = 4;
constexpr double SLIDE_TIME = 0.6;
constexpr double HIDDEN_X = -128;
constexpr double SHOWN_X = 128;

}  // namespace

void PanelNotification::Init() {
  for (const char* type : {"achievement", "coin"}) {
    scene[Format("btn_{}_{}_goto", Name(), type)].OnPress([this] { MouseDown(); });
  }
}

void PanelNotification::Show(const std::string& type, const std::string& text) {
  queue_.push_back({type, text});
  ServeQueue();
}

void PanelNotification::ServeQueue() {
  if (state_ != State::HIDE || queue_.empty()) return;
  state_ = State::SHOWING;
  // Kept apart from the queue, as the entry is popped below while a click and the end of the slide
  // still need its type.
  type_ = queue_.front().type;
  Part("obj", type_).AttachTo(SLIDER);
  Part("txt", type_).SetText(queue_.front().text);
  queue_.pop_front();

  Root().SetEnabled(true).SetInput(false);
  scene[SLIDER].Animate(Track::POS_X, {{0, EASE_OUT, HIDDEN_X}, {SLIDE_TIME, EASE_OUT, SHOWN_X}},
                        [this] { ShowEnd(); });
}

void PanelNotification::ShowEnd() {
  state_ = State::SHOW;
  Root().SetInput(true);
  scene[TIMER].StartTimer(DELAY_TIME, [this] { Hide(); });
}

void PanelNotification::Hide() {
  if (state_ != State::SHOW) return;
  state_ = State::HIDING;
  // After a click the timer would otherwise run on and could cut short the next notification.
  scene[TIMER].StopPlaying();
  Root().SetInput(false);
  scene[SLIDER].Animate(Track::POS_X, {{0, EASE_IN, SHOWN_X}, {SLIDE_TIME, EASE_IN, HIDDEN_X}},
                        [this] { HideEnd(); });
}

void PanelNotification::HideEnd() {
  state_ = State::HIDE;
  Root().SetEnabled(false);
  // Put back before the queue is served, since the next notification may be of the other type and
  // would share the slider with this one.
  Part("obj", type_).AttachTo(STORAGE);
  ServeQueue();
}

void PanelNotification::MouseDown() {
  Hide();
  level.engine.bus.Send(EventPanelNotificationClick{type_});
}

Object PanelNotification::Part(const char* prefix, const std::string& type) const {
  return scene[Format("{}_{}_{}", prefix, Name(), type)];
}

}  // namespace game
