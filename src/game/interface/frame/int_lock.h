// Invisible blockers that take every click while an animation runs: a main one, and any number of named ones.
// Each is simply on or off. None counts its shows, and none releases another.
//
// A click that the main blocker, or a named one told to keep clicks, takes while an animation plays is not
// lost: it was meant for what lies under it once the animation is over, and it reaches that as soon as input
// is free, if that thing is still there, or if nothing took presses there yet and the pointer still stands
// there, or if it came shortly before the end and the pointer still stands there; a press on the HUD only
// in that last way. Several clicks in a row are kept and reach their things one after the other, each once
// the input is free again after the one before, so that a quick hand on two things of a place counts twice.
// One on the close button of a zone or of an item's close-up is kept however long before, wherever the
// pointer went. An item of the bar dragged meanwhile is dragged again where it was let go, once input is
// free, if it still lies where it was taken: the place answers it as it would have answered it later, and as
// it answers an item brought there by two presses. One that cannot be carried out then, as the view changed
// meanwhile, is not dropped in silence: she says that it is still in the bar.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "game/interface/frame/widget.h"

namespace game {

class InputLock : public Widget {
 public:
  // The main blocker; a named one adds its name.
  static constexpr char BLOCKER[] = "obj_int_lock";
  // How long before the end of a lock a click is still kept for the point where the pointer stands...
  static constexpr double KEPT_TIME = 1.0;
  // ...and for the thing it fell on, while that is still there, or for where nothing took presses yet.
  static constexpr double KEPT_ON_THING_TIME = 4.0;
  // A drag of an item of the bar, let go that long before the end of a lock, is still carried out then.
  static constexpr double KEPT_DRAG_TIME = 12.0;
  // The clicks kept at once; an older one gives way.
  static constexpr std::size_t KEPT_CLICKS = 3;

  explicit InputLock(Level& level) : Widget(level, "int_lock", FullHand::KEEPS) {}

  void Init() override;
  void Set(bool locked);
  // A named blocker keeps no click unless it is told to; set again, it changes its mind.
  void Set(bool locked, const std::string& name, bool keeps = false);
  bool IsLocked() const;
  // An item of the bar let go while the input is held, that nothing keeps to carry out later: once the input
  // is free she says that it is still in the bar, since the word to wait goes with the wait.
  void LetGoUnderLock(const std::string& item);

 private:
  struct Kept {
    Vec2 at;
    double time = 0;
    bool clicked = false;             // released on the spot
    std::string item;                 // of the bar, pressed through the blocker
    bool closes = false;              // on a close-up's close button
    std::string under;                // what takes presses there, under the blocker
    std::optional<Vec2> let_go = {};  // where a drag of the item was let go, away from the press
    Names view = {};                  // and the view it was let go in
  };

  std::string ItemUnder(Vec2 point) const;
  std::optional<Vec2> ItemAt(const std::string& item) const;
  bool ClosesUnder(Vec2 point) const;
  bool OnTheHud(std::string name) const;
  void Keep(const Object& blocker);
  void Released();

  void Freed();
  bool Counts(const Kept& kept, bool last) const;
  void Deliver(const Kept& kept);

  std::deque<Kept> kept_;  // the oldest first
  // Where a named blocker that keeps nothing was pressed, and the item of the bar under it.
  std::pair<Vec2, std::string> pressed_item_;
  std::string let_go_;  // what LetGoUnderLock() was told, until the input is free
};

}  // namespace game
