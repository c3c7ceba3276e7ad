#include "engine/pointer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/flights.h"
#include "engine/scene/finite.h"
#include "engine/scene/hover.h"
#include "engine/scene/text_focus.h"

namespace engine {
namespace {

constexpr double CLICK_SLACK = 8;     // a hand that only meant to click moves this far
constexpr double SAMPLE_SPACING = 8;  // well under the smallest thing that a stroke must not jump
constexpr double MOST_SAMPLES = 256;
constexpr double REACH_MARGIN = 20;

// Where an object hangs in the tree.
struct Place {
  explicit Place(const Object& object) : parent(object.Parent()), pos(object->pos) {}
  friend bool operator==(const Place&, const Place&) = default;

  std::string parent;
  Vec2 pos;
};

struct Carry {
  HeldObject object;
  Vec2 grip;  // from the pointer to the object's origin
  Vec2 start;
  bool held = false;
  bool moved = false;
  bool regripped = false;     // taken hold of again while in the hand: its release drops it, moved or not
  bool dropping = false;      // its drop handler is running
  bool kept = false;          // by that handler
  std::optional<Place> home;  // once the pointer has moved it
};

bool Gliding(const Object& object) {
  return object.Animating(Track::POS) || object.Animating(Track::POS_X) || object.Animating(Track::POS_Y);
}

void KeepInReach(const Object& object, const Rect& screen) {
  const Vec2 origin = object.ScreenPos();
  const Vec2 center = object.ScreenBounds().value_or(Rect{origin.x, origin.y}).Center();
  const auto inside = [](double v, double low, double length) {
    return std::max(low + REACH_MARGIN, std::min(v, low + length - REACH_MARGIN));
  };
  const Vec2 reachable{inside(center.x, screen.x, screen.w), inside(center.y, screen.y, screen.h)};
  if (reachable != center) object.SetScreenPos(origin + reachable - center);
}

}  // namespace

// Any handler may start or end a carry, or reset everything. So each step holds the carry that it works on,
// and asks after a handler whether that is still the one in hand.
struct Pointer::State {
  State(Scene& scene, Flights& flights) : scene(scene), flights(flights), focus(scene) {}

  HeldObject Under(std::string_view except = {}) const {
    return HeldObject(scene[in_window ? scene.Pick(position, except) : ""]);
  }

  bool Carrying() const { return carry && carry->object.Alive(); }

  void Begin(const HeldObject& object) {
    const HeldObject under = Under();
    const bool gripped = under == object;
    const auto begun = carry =
        std::make_shared<Carry>(Carry{.object = object,
                                      .grip = gripped ? object.ScreenPos() - position : Vec2{},
                                      .start = position,
                                      .held = down && !press_spent});
    // What was pressed to start the carry is not entered anew.
    drag_hover.Forget();
    if (!gripped) drag_hover.StartOn(under);
    object.Send(Event::DRAG_START);
    if (carry == begun) Follow();
  }

  void Follow() {
    flights.Follow(position);
    if (!Carrying() || carry->dropping || flights.Carries(carry->object.Name())) return;
    if (!carry->home) carry->home.emplace(carry->object);
    carry->object.SetScreenPos(position + carry->grip);
  }

  void Refresh() {
    if (carry && !Carrying()) {
      carry.reset();
      drag_hover.Leave();
    }
    Follow();
    if (!carry) return hover.MoveTo(Under());
    if (!carry->dropping) drag_hover.MoveTo(Under(carry->object.Name()));
  }

  // A press on what is already in the hand takes hold of it: whether the hand then drags it on or only
  // clicks, the release is where it is let go.
  void Regrip() {
    carry->held = true;
    carry->moved = false;
    carry->regripped = true;
    carry->start = position;
  }

  void CarryTo(Vec2 to) {
    const auto carried = carry;
    const Vec2 from = position;
    if ((to - carried->start).Length() > CLICK_SLACK) carried->moved = true;
    const double samples = std::min(std::ceil((to - from).Length() / SAMPLE_SPACING), MOST_SAMPLES);
    for (int i = 1; i <= samples && carry == carried; ++i) {
      position = i == samples ? to : from + (to - from) * (i / samples);
      Refresh();
    }
    if (carry == carried && samples > 0) carried->object.Send(Event::DRAG_MOVE);
  }

  void Drop() {
    if (!Carrying() || carry->dropping) return;
    const auto dropped = carry;
    Follow();
    flights.CatchUp(dropped->object.Name());
    const Place landing(dropped->object);
    dropped->dropping = true;
    dropped->kept = false;
    try {
      dropped->object.Send(Event::DROP);
    } catch (...) {
      if (carry == dropped) carry.reset();
      throw;
    }
    dropped->dropping = false;
    dropped->held = false;
    if (carry == dropped && dropped->kept) return;
    Settle(*dropped, landing);
    if (carry != dropped) return;
    carry.reset();
    drag_hover.Leave();
    // What a drop changed under the pointer is hovered anew, even where it is what was hovered before.
    hover.Renew();
  }

  // An object that its drop handler did not take in charge goes back, or stays if that is its way.
  void Settle(const Carry& dropped, const Place& landing) const {
    const HeldObject& object = dropped.object;
    if (!object.Alive() || !dropped.home || Place(object) != landing || Gliding(object)) return;
    if (object->stays_dropped) return KeepInReach(object, screen);
    if (landing.parent == dropped.home->parent) object.SetPos(dropped.home->pos);
  }

  Scene& scene;
  Flights& flights;
  Rect screen{0, 0, FIELD_SIZE.x, FIELD_SIZE.y};

  Vec2 position = FIELD_CENTER;
  bool in_window = false;
  bool down = false;
  bool press_spent = false;  // it dropped something, so its release means nothing
  bool press_off_screen = false;
  std::uint64_t presses = 0;
  bool script_drags = true;
  bool drop_refusal = true;

  // Plain hover rests during a carry: the object that was hovered is left, or entered anew, when the carry
  // is over.
  Hover hover{Event::ENTER, Event::LEAVE};
  Hover drag_hover{Event::DRAG_ENTER, Event::DRAG_LEAVE};
  std::shared_ptr<Carry> carry;
  std::vector<Callback> at_release;
  std::function<bool()> presses_panel;
  std::function<void(Vec2)> unanswered;
  TextFocus focus;
};

Pointer::Pointer(Scene& scene, Flights& flights) : state_(std::make_unique<State>(scene, flights)) {}

Pointer::~Pointer() = default;

Vec2 Pointer::Position() const { return state_->position; }

bool Pointer::Down() const { return state_->down; }

std::uint64_t Pointer::Presses() const { return state_->presses; }

std::string Pointer::Hovered() const {
  return (state_->Carrying() ? state_->drag_hover : state_->hover).Name();
}

std::string Pointer::Dragged() const { return state_->Carrying() ? state_->carry->object.Name() : ""; }

bool Pointer::Held() const { return state_->Carrying() && state_->carry->held; }

void Pointer::SetScriptDrags(bool on) { state_->script_drags = on; }
bool Pointer::ScriptDrags() const { return state_->script_drags; }
void Pointer::SetDropRefusal(bool on) { state_->drop_refusal = on; }
bool Pointer::DropRefusal() const { return state_->drop_refusal; }

void Pointer::StartDrag(std::string_view object) {
  if (!state_->script_drags) return;
  const HeldObject wanted(state_->scene[std::string(object)]);
  if (!wanted.Alive()) return;
  if (state_->carry && state_->carry->object == wanted) return DoNotDrop();
  state_->Drop();
  if (wanted.Alive()) state_->Begin(wanted);
}

void Pointer::EndDrag() { state_->Drop(); }

void Pointer::HoldBy(Vec2 grip) {
  if (!state_->Carrying()) return;
  state_->carry->grip = grip;
  state_->Follow();
}

void Pointer::DoNotDrop() {
  if (state_->carry && state_->drop_refusal) state_->carry->kept = true;
}

void Pointer::SetPressesPanel(std::function<bool()> test) { state_->presses_panel = std::move(test); }

void Pointer::SetUnanswered(std::function<void(Vec2)> listener) { state_->unanswered = std::move(listener); }
void Pointer::AtRelease(Callback callback) { state_->at_release.push_back(std::move(callback)); }

void Pointer::Focus(std::string_view edit) { state_->focus.Set(edit); }

std::string Pointer::Focused() const { return state_->focus.Name(); }

void Pointer::Move(Vec2 to) {
  if (!IsFinite(to)) return;
  State& state = *state_;
  state.in_window = true;
  if (state.Carrying()) state.CarryTo(to);
  state.position = to;
  state.Refresh();
}

// Beyond the screen nothing is shown, so nothing there is pressed: neither the press nor its release reaches
// anything, and nothing is held by them.
void Pointer::Press(Vec2 at) {
  Move(at);
  State& state = *state_;
  state.press_off_screen = !state.screen.Contains(at);
  if (state.press_off_screen) return;
  ++state.presses;
  state.down = true;
  state.press_spent = false;
  if (state.Carrying()) {
    if (!state.presses_panel || !state.presses_panel()) return state.Regrip();
    state.press_spent = true;
    state.Drop();
    if (state.Carrying()) return;
    state.press_spent = false;
  }

  const HeldObject pressed = state.Under();
  if (pressed.GetKind() == Kind::EDIT) Focus(pressed.Name());
  const bool answered = pressed.Alive() && (pressed.GetHandler(Event::PRESS) || pressed->draggable ||
                                            pressed.GetKind() == Kind::EDIT);
  pressed.Send(Event::PRESS);
  if (!answered && state.unanswered) state.unanswered(at);
  if (!state.Carrying() && pressed.Alive() && pressed->draggable && pressed.TakesInput())
    state.Begin(pressed);
}

void Pointer::Release(Vec2 at) {
  State& state = *state_;
  if (std::exchange(state.press_off_screen, false)) return Move(at);
  const bool captured = state.press_spent || state.Carrying();
  Move(at);
  state.down = false;
  state.press_spent = false;

  if (Held()) {
    if (state.carry->moved || state.carry->regripped) {
      state.Drop();
    } else {
      state.carry->held = false;
    }
  } else if (!captured) {
    state.Under().Send(Event::RELEASE);
  }
  // One at a time, since any of them may reset the pointer or wait for the next release.
  for (size_t due = state.at_release.size(); due > 0 && !state.at_release.empty(); --due) {
    Callback callback = std::move(state.at_release.front());
    state.at_release.erase(state.at_release.begin());
    Run(std::move(callback));
  }
}

void Pointer::Leave() {
  state_->in_window = false;
  state_->Refresh();
}

void Pointer::Type(std::string_view utf8) { state_->focus.Type(utf8); }

void Pointer::EditKey(int code) { state_->focus.Key(code); }

void Pointer::SetScreen(Rect visible) { state_->screen = visible; }

void Pointer::Update() { state_->Refresh(); }

void Pointer::Reset() {
  State& state = *state_;
  state.press_spent = state.down;
  state.hover.Forget();
  state.drag_hover.Forget();
  state.carry.reset();
  state.at_release.clear();
  state.focus.Set("");
}

}  // namespace engine
