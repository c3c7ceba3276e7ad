#include "game/interface/frame/int_tutorial.h"

#include <cmath>

#include "engine/pointer.h"
#include "game/interface/frame/interface.h"
#include "game/interface/frame/sized_frame.h"

namespace game {
namespace {

constexpr char ARROW[] = "spr_int_tutorial_arrow";
constexpr char BLOCKER[] = "obj_int_tutorial_input";
constexpr char TIMER[] = "tmr_int_tutorial";
constexpr char WATCH[] = "tmr_int_tutorial_watch";  // for the next press while a page is up

constexpr FrameSizing SIZING{.border = {0, 80}, .min = {450, 140}, .max = {450, FrameSizing::ANY}};
// Above the page's position. The sheet grows downwards, to keep clear of a remark at the top of the screen.
constexpr double TOP_EDGE = 56;
constexpr double ANIM_TIME = 0.3;
constexpr double RETRY_TIME = 0.1;
constexpr double BOB_TIME = 1.4;
constexpr double BOB_DISTANCE = 20;

}  // namespace

void TutorialBox::Init() {
  scene[TIMER].AttachTo(INT_TOP);
  scene[WATCH].AttachTo(INT_TOP);
  scene["obj_int_tutorial_buttons_left"].OnPress([this] { MouseDown(TutorialButton::YES); });
  scene["obj_int_tutorial_buttons_mid"].OnPress([this] { MouseDown(TutorialButton::NO); });
  scene["obj_int_tutorial_buttons_right"].OnPress([this] { MouseDown(TutorialButton::SKIPALL); });
  // A press on the page itself, off its buttons, is a press while reading it, and leaves it up.
  scene["grd_int_tutorial"].OnPress([this] {
    if (IsActive() && state_ != State::CLOSING && !blocks_input_)
      WatchPresses(level.engine.pointer.Presses(), ++watch_);
  });
}

void TutorialBox::Show(const std::string& text, bool block_input, Vec2 pos, const TutorialArrows& arrows) {
  if (state_ != State::CLOSED) return;
  state_ = State::SHOWING;
  blocks_input_ = block_input;
  scene[TIMER].StopPlaying();  // an older request must not push this page aside

  arrows_amount_ = 0;
  for (const TutorialArrow& arrow : arrows) ArrowShow(++arrows_amount_, arrow);

  const Vec2 size = SIZING.Fit(scene["txt_int_tutorial"].SetText(text).DrawnSize());
  SizedFrame(scene, Name()).Resize(size);
  scene["obj_int_tutorial_sheet"].SetY(size.y / 2 - TOP_EDGE);
  // Only a page that insists on an answer asks a question.
  scene["txt_int_tutorial_buttons_left"].SetText(block_input ? "str_int_tutorial_yes"
                                                             : "str_int_tutorial_ok");
  Impl().SetPos(pos).SetVisible(true).SetInput(true);
  scene[BLOCKER].SetInput(block_input);

  // The page takes a press from the moment it begins to show: a press on "Got it" as it comes in answers it.
  // Held back until the fade's end, that press was lost, and the button read as broken.
  // The page fades, not the root: a bonus room fades that, and would drop this callback.
  Impl().SetAlpha(0).FadeTo(1, ANIM_TIME, EASE_OUT, [this] { ForceShowEnd(); });
  if (!blocks_input_) WatchPresses(level.engine.pointer.Presses(), ++watch_);
}

void TutorialBox::ForceShowEnd() {
  if (state_ == State::SHOWING) state_ = State::SHOWN;
}

// A page that does not insist on an answer goes at the next press off it, and that press still reaches what
// it fell on: a page that came up while the player was busy in the room takes nothing from them.
void TutorialBox::WatchPresses(std::uint64_t presses, int watch) {
  if (watch != watch_ || (state_ != State::SHOWING && state_ != State::SHOWN)) return;
  if (level.engine.pointer.Presses() != presses) {
    ForceShowEnd();
    level.engine.bus.Send(EventTutorialClick{std::nullopt});
    return;
  }
  scene[WATCH].StartTimer(0, [this, presses, watch] { WatchPresses(presses, watch); });
}

void TutorialBox::Hide() {
  if (state_ != State::SHOWN) return;
  state_ = State::CLOSING;
  for (int number = 1; number <= arrows_amount_; ++number) ArrowHide(number);
  Impl().SetInput(false);
  // A page that insists on an answer holds the room until it has gone; one that went at a press off it lets
  // that press go on, a drag from the bar to its release included.
  scene[BLOCKER].SetInput(blocks_input_);
  Impl().FadeTo(0, ANIM_TIME, EASE_OUT, [this] {
    Impl().SetVisible(false);
    ForceHideEnd();
  });
}

void TutorialBox::ForceHideEnd() {
  if (state_ != State::CLOSING) return;
  state_ = State::CLOSED;
  scene[BLOCKER].SetInput(false);
}

void TutorialBox::OfferNo(bool offered) { scene["obj_int_tutorial_buttons_mid"].SetEnabled(offered); }

void TutorialBox::RetryLater(Callback retry) { scene[TIMER].StartTimer(RETRY_TIME, std::move(retry)); }

bool TutorialBox::GetTutorialActive() {
  if (state_ != State::SHOWN) return false;
  MouseDown(TutorialButton::YES);
  return true;
}

void TutorialBox::MouseDown(TutorialButton button) {
  ForceShowEnd();
  if (state_ == State::SHOWN) level.engine.bus.Send(EventTutorialClick{button});
}

void TutorialBox::ArrowShow(int number, const TutorialArrow& arrow) {
  const std::string parent = arrow.target.empty() ? Name() : arrow.target;
  if (!scene[parent].Exists()) return;
  const Vec2 drawn_back = arrow.pos + Vec2{std::sin(arrow.ang), std::cos(arrow.ang)} * BOB_DISTANCE;
  scene[ARROW]
      .Clone(Format("_{}", number), parent)
      .SetAngle(arrow.ang)
      .Loop(Track::POS,
            {{0, SMOOTH, arrow.pos}, {BOB_TIME / 2, SMOOTH, drawn_back}, {BOB_TIME, SMOOTH, arrow.pos}})
      .Animate(Track::ALPHA, {{0, SMOOTH, 0}, {ANIM_TIME, SMOOTH, 1}});
}

// A new arrow of the same name replaces this one, and its end callback with it.
void TutorialBox::ArrowHide(int number) {
  const Object arrow = scene[Format("{}_{}", ARROW, number)];
  arrow.FadeTo(0, ANIM_TIME, EASE_OUT, [arrow] { arrow.Delete(); });
}

}  // namespace game
