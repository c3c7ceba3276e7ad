#include "game/interface/frame/int_lock.h"

#include <algorithm>
#include <utility>

#include "engine/pointer.h"
#include "game/kernel/click_messages.h"
#include "game/kernel/zoom_zones.h"
#include "game/services/effects.h"

namespace game {
namespace {

constexpr double CLICK_SLACK = 12;   // field units that a click may wander between its press and release
constexpr double DRAG_SETTLE = 0.2;  // seconds after the lock's end that a kept drag waits
// The close buttons of a zone, by the zone, and of an item's close-up.
constexpr const char* CLOSE_BUTTONS[] = {"obj_int_frame_subroom_button_", "spr_int_deploy_inv_close"};

}  // namespace

void InputLock::Init() { Keep(scene[BLOCKER]); }

void InputLock::Keep(const Object& blocker) {
  const engine::Pointer& pointer = level.engine.pointer;
  blocker
      .OnPress([this, &pointer] {
        const Vec2 at = pointer.Position();
        if (kept_.size() == KEPT_CLICKS) kept_.pop_front();
        kept_.push_back(
            Kept{at, level.engine.Time(), false, ItemUnder(at), ClosesUnder(at), scene.Pick(at, Name())});
      })
      .On(Event::RELEASE, [this] { Released(); });
}

// The release of the last press kept: a click, or a drag of an item off the bar.
void InputLock::Released() {
  const engine::Pointer& pointer = level.engine.pointer;
  if (kept_.empty() || kept_.back().clicked || kept_.back().let_go) return;
  if ((pointer.Position() - kept_.back().at).Length() <= CLICK_SLACK) {
    kept_.back().clicked = true;
    return;
  }
  // An item carried off the bar while the input is held never left it: it says so, not nothing, and it is
  // carried there again once the input is free.
  if (kept_.back().item.empty()) return kept_.pop_back();
  level.engine.bus.Send(BusyDropNotice{kept_.back().item});
  kept_.back().let_go = pointer.Position();
  kept_.back().time = level.engine.Time();
  kept_.back().view = level.zoom_zones.View();
}

void InputLock::Set(bool locked) {
  scene[BLOCKER].SetInput(locked);
  if (!locked) Freed();
}

void InputLock::Set(bool locked, const std::string& name, bool keeps) {
  const Object blocker = scene[Format("{}_{}", BLOCKER, name)];
  if (locked && !blocker.Exists()) scene[BLOCKER].CloneTree("_" + name, Name());
  if (locked && keeps) {
    // A click kept before was meant for a picture that has gone from under it. An item dragged from the bar
    // is still answered by whatever lies where it was let go.
    std::erase_if(kept_, [](const Kept& kept) { return !kept.let_go; });
    Keep(blocker);
  } else if (locked) {
    // It keeps nothing; but an item carried off the bar meanwhile still says that it must wait.
    const engine::Pointer& pointer = level.engine.pointer;
    blocker.OnPress([this, &pointer] {
             pressed_item_ = {pointer.Position(), ItemUnder(pointer.Position())};
           })
        .On(Event::RELEASE, [this, &pointer] {
          const auto [at, item] = std::exchange(pressed_item_, {});
          if (!item.empty() && (pointer.Position() - at).Length() > CLICK_SLACK) {
            level.engine.bus.Send(BusyDropNotice{item});
            LetGoUnderLock(item);
          }
        });
  }
  blocker.SetInput(locked);
  if (!locked) Freed();
}

bool InputLock::IsLocked() const {
  return std::ranges::any_of(Root().Children(),
                             [this](const std::string& blocker) { return scene[blocker]->input; });
}

void InputLock::LetGoUnderLock(const std::string& item) {
  const bool kept =
      std::ranges::any_of(kept_, [&](const Kept& each) { return each.let_go && each.item == item; });
  if (!kept) let_go_ = item;
}

// Hands on the oldest kept click, a tick later, once whatever the lock's end starts has begun; what that
// click starts may lock again, and the next waits for its end.
void InputLock::Freed() {
  if (IsLocked()) return;
  if (const std::string item = std::exchange(let_go_, {});
      !item.empty() && ItemAt(item) && level.engine.pointer.Dragged().empty()) {
    level.engine.bus.Send(LapsedDropNotice{item});
  }
  if (kept_.empty()) return;
  // A drag waits a moment longer, for a film, a talk or a page that the end of the lock brings.
  level.effects.DelayFunc(kept_.front().let_go ? DRAG_SETTLE : 0, [this] {
    if (IsLocked() || kept_.empty()) return;
    // A press still held as the lock ends is judged by its release, wherever that comes: a click whose
    // button went up a moment after the lock's end was lost, on the very thing that the end had shown.
    engine::Pointer& pointer = level.engine.pointer;
    const Kept& last = kept_.back();
    if (pointer.Down() && !last.clicked && !last.let_go) {
      return pointer.AtRelease([this] {
        Released();
        Freed();
      });
    }
    const Kept kept = kept_.front();
    kept_.pop_front();
    if (Counts(kept, kept_.empty())) {
      Deliver(kept);
    } else if (kept.let_go && ItemAt(kept.item) && !level.engine.pointer.Down()) {
      // The word to wait has gone with the wait; a drag that goes nowhere now says so.
      level.engine.bus.Send(LapsedDropNotice{kept.item});
    }
    Freed();
  });
}

// A close-up's close button, pressed however early, closes it once what plays there has ended. Another click
// counts on the thing it fell on while that is still there to take it; one that fell where nothing took
// presses yet, as a room or a close-up comes in, counts where the hand still stands; and the last one,
// shortly before the end, does so whatever it fell on.
bool InputLock::Counts(const Kept& kept, bool last) const {
  const engine::Pointer& pointer = level.engine.pointer;
  if (pointer.Down() || !pointer.Dragged().empty()) return false;
  // A drag of an item counts while the item is still in sight in the bar, where it was taken or where the
  // bar has moved it meanwhile, in the view where it was let go, and where a press would really reach it,
  // under no film, talk or page.
  if (kept.let_go) {
    const auto from = ItemAt(kept.item);
    if (!from || level.engine.Time() - kept.time > KEPT_DRAG_TIME || level.zoom_zones.View() != kept.view)
      return false;
    for (std::string name = scene.Pick(*from); !name.empty(); name = scene[name].Parent()) {
      if (name == kept.item) return true;
    }
    return false;
  }
  if (!kept.clicked) return false;
  // A close-up that closed by itself meanwhile leaves the room under the point, which was not meant.
  if (kept.closes) return ClosesUnder(kept.at);
  const double age = level.engine.Time() - kept.time;
  const bool stayed = (pointer.Position() - kept.at).Length() <= CLICK_SLACK;
  // A button of the HUD pressed while something plays is no order to carry out seconds later.
  if (age <= KEPT_ON_THING_TIME && !OnTheHud(kept.under) &&
      (kept.under.empty() ? stayed : scene.Pick(kept.at, Name()) == kept.under))
    return true;
  return last && age <= KEPT_TIME && stayed;
}

bool InputLock::OnTheHud(std::string name) const {
  for (; !name.empty(); name = scene[name].Parent()) {
    if (name == engine::WIDGET_ROOT) return true;
  }
  return false;
}

// The inventory item that a press on the blocker fell on, or "".
std::string InputLock::ItemUnder(Vec2 point) const {
  for (std::string name = scene.Pick(point, Name()); !name.empty(); name = scene[name].Parent()) {
    if (name.starts_with("inv_")) return name;
  }
  return "";
}

// The middle of the item's picture in the bar.
std::optional<Vec2> InputLock::ItemAt(const std::string& item) const {
  const auto bounds = scene[item].ScreenBounds();
  if (!bounds) return std::nullopt;
  return Vec2{bounds->x + bounds->w / 2, bounds->y + bounds->h / 2};
}

// Whether a press there falls on a close-up's close button.
bool InputLock::ClosesUnder(Vec2 point) const {
  for (std::string name = scene.Pick(point, Name()); !name.empty(); name = scene[name].Parent()) {
    if (std::ranges::any_of(CLOSE_BUTTONS, [&](const char* button) { return name.starts_with(button); }))
      return true;
  }
  return false;
}

void InputLock::Deliver(const Kept& kept) {
  engine::Pointer& pointer = level.engine.pointer;
  const Vec2 hand = pointer.Position();
  const Vec2 from = kept.let_go ? ItemAt(kept.item).value_or(kept.at) : kept.at;
  pointer.Press(from);
  if (kept.let_go) pointer.Move(*kept.let_go);
  pointer.Release(kept.let_go.value_or(from));
  pointer.Move(hand);
}

}  // namespace game
