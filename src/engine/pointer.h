// The pointer and the keyboard focus: hover, presses, and carrying objects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/handler.h"

namespace engine {

class Flights;
class Scene;

// A press on a draggable object starts a carry after its press handler has run. Released after a move, the
// object drops there; released on the spot, it stays in the hand. The next press takes hold of it again, and
// its release lets it go where that lands, so that a click puts it down and a drag carries it on.
class Pointer {
 public:
  Pointer(Scene& scene, Flights& flights);
  ~Pointer();

  Vec2 Position() const;
  bool Down() const;
  std::uint64_t Presses() const;  // on the screen, since the start
  std::string Hovered() const;

  std::string Dragged() const;  // empty when nothing is carried
  bool Held() const;            // the carry ends when the button is released
  void StartDrag(std::string_view object);
  void EndDrag();    // runs the drop handler, once, as a release does
  void DoNotDrop();  // inside a drop handler: the object stays in the hand until the next press
  // From now on the carried object rides with its origin this far from the pointer, as a drag-start handler
  // may ask of something that should hang from the hand rather than stay where it was gripped.
  void HoldBy(Vec2 grip);
  // The developer tools' bot carries by itself: while these are off, a script's StartDrag and a drop
  // handler's DoNotDrop do nothing.
  void SetScriptDrags(bool on);
  bool ScriptDrags() const;
  void SetDropRefusal(bool on);
  bool DropRefusal() const;
  // Says whether a press at the pointer, while something is carried, is meant for what lies there (a panel
  // over the scene) rather than being the drop: the carried object is dropped, and once it has left the hand
  // the press goes on to what it lands on.
  void SetPressesPanel(std::function<bool()> test);
  // Hears of each press with nothing in hand that reached only scenery or nothing: no handler of presses and
  // nothing to carry.
  void SetUnanswered(std::function<void(Vec2)> listener);
  // Runs once, when the button is next released.
  void AtRelease(Callback callback);

  // The text edit that takes the keys; "" for none.
  void Focus(std::string_view edit);
  std::string Focused() const;

  // For the engine's own loop. Each is delivered before it returns.
  void Move(Vec2 to);
  void Press(Vec2 at);
  void Release(Vec2 at);
  void Leave();                      // the pointer left the window
  void Type(std::string_view utf8);  // into the focused edit
  void EditKey(int code);            // backspace and enter in the focused edit
  void SetScreen(Rect visible);      // dropped objects that stay are kept inside it
  void Update();                     // once a tick: hover follows the scene
  void Reset();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
