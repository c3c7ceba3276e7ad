/*
 * Turns presses and drags on a track into a share from 0 to 1 for the listener. The handle takes
 * the pointer's drag and the knob shows the value; after a press on the track or a drop, the
 * handle is put back on the knob. Place moves both without calling the listener, so a stored value
 * can be shown without being set again.
 */
#include "game/interface/dialogs/slider.h"

#include <algorithm>

#include "engine/pointer.h"
#include "game/services/cursor.h"

namespace game {
namespace {

constexpr double SLIDER_WIDTH = 240;

}  // namespace

Slider::Slider(Level& level, const std::string& name, Listener listener)
    : Module(level),
      handle_(scene[name + "_scroll_slider"]),
      knob_(scene[Format("spr_{}_scroll_slider", name)]),
      fill_(scene[Format("obj_{}_scroll_fill", name)]),
      listener_(std::move(listener)) {
  scene[name + "_scroll"].OnPress([this] { ScrollDown(); });
  handle_.On(Event::DRAG_START, [this] { BeginDrag(); })
      .On(Event::DRAG_MOVE, [this] { ScrollDrag(); })
      .On(Event::DROP, [this] { ScrollDrop(); });
}

void Slider::Place(double share) {
  MoveKnob(share * SLIDER_WIDTH);
  handle_.SetPos(knob_->pos);
}

void Slider::ScrollDown() {
  // Moves the knob by its distance from the pointer on the screen: at 100 on the track and 500 on
  // the screen, a press at 530 asks for 130.
  ScrollSet(knob_->pos.x + level.engine.pointer.Position().x - knob_.ScreenPos().x);
  handle_.SetPos(knob_->pos);
}

void Slider::BeginDrag() {
  engine::Pointer& pointer = level.engine.pointer;
  // Keeping the grip stops the knob from jumping its middle to the pointer as the drag begins.
  grip_ = pointer.Position().x - handle_->pos.x;
  // Unlike an item, a knob does not stay in the hand after a click.
  pointer.AtRelease([&pointer] { pointer.EndDrag(); });
}

void Slider::ScrollDrag() {
  level.cursor.Show(CURSOR_HAND);
  ScrollSet(level.engine.pointer.Position().x - grip_);
  engine::Run(listener_.dragged);
}

void Slider::ScrollDrop() {
  handle_.SetPos(knob_->pos);
  engine::Run(listener_.dropped);
}

void Slider::ScrollSet(double x) {
  MoveKnob(x);
  // The share is taken from the clamped knob: a drag to 300 stops at 240 and reports 1.
  listener_.changed(knob_->pos.x / SLIDER_WIDTH);
}

void Slider::MoveKnob(double x) {
  knob_.SetX(std::clamp(x, 0.0, SLIDER_WIDTH));
  fill_.SetScale({knob_->pos.x / SLIDER_WIDTH, 1});
}

}  // namespace game
