/*
 * Shows a tooltip a moment after it is asked for, growing from its start point to a resting place
 * inside the screen's sides. Show only starts the timer, and Appear then fills, measures and
 * places the label. Hide works at either stage.
 */
#include "game/interface/frame/int_popup.h"

#include <utility>

#include "engine/pointer.h"
#include "game/interface/frame/interface.h"
#include "game/interface/frame/sized_frame.h"
#include "game/kernel/object_names.h"
#include "game/services/handheld.h"

namespace game {
namespace {

constexpr char TIMER[] = "tmr_int_popup_show";

constexpr double SHOW_DELAY = 0.35;
constexpr double ANIM_TIME = 0.2;
constexpr FrameSizing SIZING{.border = {60, 15}, .min = {120, 54}};
constexpr Vec2 OFFSET{20, 70};
constexpr double CURSOR_WIDTH = 32;
// A gate's tooltip rises from above the inventory, where no finger hides it.
constexpr Vec2 GATE_START{512, 645};

}  // namespace

void Popup::Init() { scene[TIMER].AttachTo(INT_TOP); }

void Popup::Show(const std::string& text, const Names& params) {
  scene[TIMER].StartTimer(SHOW_DELAY, [this, text, params] { Appear(text, params); });
}

void Popup::Hide() {
  // Comes before the check, so that a tooltip still waiting out its delay is cancelled although
  // nothing is up yet.
  scene[TIMER].StopPlaying();
  if (std::exchange(ishide_, true)) return;
  Inner().ScaleTo(0, ANIM_TIME, EASE_OUT).FadeTo(0, ANIM_TIME, EASE_OUT, [this] { EndHide(); });
}

void Popup::Appear(const std::string& text, Names params) {
  ishide_ = false;
  const Object label = scene["txt_int_popup"].SetText(text);
  // Fits the values to the places in this text: surplus ones are dropped and missing ones get a
  // default.
  params.resize(label->lettering->params.size());
  for (int i = 0; i < std::ssize(params); ++i) label.SetParam(i, params[i]);

  const bool of_gate = Contains(text, "pop_");
  if (of_gate && !level.handheld.active_popup) level.handheld.ShowPopUp();
  const Vec2 start = of_gate ? GATE_START : level.engine.pointer.Position();
  // Measured once the parameters are in, since they change the width of the words.
  const Vec2 size = SIZING.Fit(label.DrawnSize());
  SizedFrame(scene, Name()).Resize(size);

  BeginShow();
  Inner()
      .Animate(Track::ALPHA, {{0, EASE_IN, 0}, {ANIM_TIME, EASE_IN, 1}})
      .Animate(Track::SCALE, {{0, EASE_IN, 0}, {ANIM_TIME, EASE_IN, 1}})
      .Animate(Track::POS, {{0, EASE_IN, start}, {ANIM_TIME, EASE_IN, RestingPoint(start, size)}});
}

// Returns the tooltip's centre. With a size of 120 by 54 and no margin, a start of (500, 400)
// gives (500, 303), above it. A start of (500, 100) lacks the 124 units needed above, so it gives
// (420, 197), below and to the left.
Vec2 Popup::RestingPoint(Vec2 start, Vec2 size) const {
  const Vec2 half = size / 2;
  const double min_x = -Margin();
  const double max_x = engine::FIELD_SIZE.x + Margin();

  const bool fits_above = start.y >= size.y + OFFSET.y;
  if (!fits_above) {
    const bool fits_left = start.x >= min_x + size.x + OFFSET.x;
    return start + Vec2{fits_left ? -half.x - OFFSET.x : half.x + OFFSET.x + CURSOR_WIDTH, half.y + OFFSET.y};
  }
  double x = start.x;
  // Near a side it is pushed in, 20 units clear of the edge: with a half width of 60 and no
  // margin, 30 becomes 80.
  if (start.x < min_x + half.x) x = min_x + half.x + OFFSET.x;
  if (start.x > max_x - half.x) x = max_x - half.x - OFFSET.x;
  return {x, start.y - half.y - OFFSET.y};
}

}  // namespace game
