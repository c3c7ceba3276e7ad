#include "game/interface/frame/int_lock.h"

#include <algorithm>

#include "engine/pointer.h"
#include "game/kernel/click_messages.h"
#include "game/services/effects.h"

namespace game {
namespace {

constexpr double CLICK_SLACK = 12;  // field units that a click may wander between its press and release
// The close buttons of a zone, by the zone, and of an item's close-up.
constexpr const char* CLOSE_BUTTONS[] = {"obj_int_frame_subroom_button_", "spr_int_deploy_inv_close"};

}  // namespace

void InputLock::Init() { Keep(scene[BLOCKER]); }

void InputLock::Keep(const Object& blocker) {
  const engine::Pointer& pointer = level.engine.pointer;
  blocker
      .OnPress([this, &pointer] {
        kept_ = Kept{pointer.Position(), level.engine.Time(), false, ItemUnder(pointer.Position()),
                     ClosesUnder(pointer.Position())};
      })
      .On(Event::RELEASE, [this, &pointer] {
        if (kept_ && (pointer.Position() - kept_->at).Length() <= CLICK_SLACK) {
          kept_->clicked = true;
          return;
        }
        // An item carried off the bar while the input is held never left it: it says so, not nothing.
        if (kept_ && !kept_->item.empty()) level.engine.bus.Send(BusyDropNotice{kept_->item});
        kept_.reset();
      });
}

void InputLock::Set(bool locked) {
  scene[BLOCKER].SetInput(locked);
  if (!locked) Freed();
}

void InputLock::Set(bool locked, const std::string& name, bool keeps) {
  const Object blocker = scene[Format("{}_{}", BLOCKER, name)];
  if (locked && !blocker.Exists()) scene[BLOCKER].CloneTree("_" + name, Name());
  if (locked && keeps) {
    // What was kept before was meant for a picture that has gone from under it.
    kept_.reset();
    Keep(blocker);
  } else if (locked) {
    blocker.OnPress({}).On(Event::RELEASE, {});
  }
  blocker.SetInput(locked);
  if (!locked) Freed();
}

bool InputLock::IsLocked() const {
  return std::ranges::any_of(Root().Children(),
                             [this](const std::string& blocker) { return scene[blocker]->input; });
}

void InputLock::Freed() {
  if (IsLocked() || !kept_) return;
  const Kept kept = *std::exchange(kept_, std::nullopt);
  // A close-up's close button, pressed however early, closes it once what plays there has ended.
  if (!kept.clicked || (!kept.closes && level.engine.Time() - kept.time > KEPT_TIME)) return;
  // A tick later, once whatever the lock's end starts has begun.
  level.effects.DelayFunc(0, [this, kept] { Deliver(kept); });
}

// The inventory item that a press on the blocker fell on, or "".
std::string InputLock::ItemUnder(Vec2 point) const {
  for (std::string name = scene.Pick(point, Name()); !name.empty(); name = scene[name].Parent()) {
    if (name.starts_with("inv_")) return name;
  }
  return "";
}

// Whether a press there falls on a close-up's close button.
bool InputLock::ClosesUnder(Vec2 point) const {
  for (std::string name = scene.Pick(point, Name()); !name.empty(); name = scene[name].Parent()) {
    if (std::ranges::any_of(CLOSE_BUTTONS, [&](const char* button) { return name.starts_with(button); }))
      return true;
  }
  return false;
}

void InputLock::Deliver(Kept kept) {
  engine::Pointer& pointer = level.engine.pointer;
  if (IsLocked() || pointer.Down() || !pointer.Dragged().empty()) return;
  // A close is meant whatever the hand did meanwhile; any other click only where the pointer still stands.
  const Vec2 hand = pointer.Position();
  if (!kept.closes && (hand - kept.at).Length() > CLICK_SLACK) return;
  // A close-up that closed by itself meanwhile leaves the room under the point, which was not meant.
  if (kept.closes && !ClosesUnder(kept.at)) return;
  pointer.Press(kept.at);
  pointer.Release(kept.at);
  pointer.Move(hand);
}

}  // namespace game
