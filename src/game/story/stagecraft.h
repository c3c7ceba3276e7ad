// The short words in which rooms and puzzles are written: small changes to the scene, and actions.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/kernel/module.h"
#include "game/rules/tutorial.h"

namespace game {

// What an action runs on: while its owner lives and has not been stopped, the cue is live. An action that is
// made of others starts the next only while its cue is live, and a run's `done` is called only then, so that
// nothing that an owner started calls back once it has left, skipped or reset. The default cue never dies.
class Cue {
 public:
  Cue() = default;
  bool Live() const { return !owned_ || !life_.expired(); }
  // `call`, run only while the cue is live.
  Callback Guard(Callback call) const;
  // What the owner's stop undoes of an action that is still running: its timer, its animation, its lock.
  // Nothing for the default cue, and at once for a dead one. The action drops the undo when it is over.
  class Undo;
  Undo OnStop(Callback undo) const;

 private:
  friend class ActionOwner;
  struct Life {
    std::map<std::uint64_t, Callback> undo;
    std::uint64_t count = 0;
  };
  explicit Cue(const std::shared_ptr<Life>& life) : life_(life), owned_(true) {}

  std::weak_ptr<Life> life_;
  bool owned_ = false;
};

class Cue::Undo {
 public:
  Undo() = default;
  void Drop() const;

 private:
  friend class Cue;
  Undo(std::weak_ptr<Life> life, std::uint64_t key) : life_(std::move(life)), key_(key) {}

  std::weak_ptr<Life> life_;
  std::uint64_t key_ = 0;
};

// Something that takes time. It starts when called, and calls `done` once, when it is over.
//
// An action may also know the state that it leaves behind, its end state: a load sets that at once, without
// sound or animation. A step whose own view is not staged by hand is staged by its action's end state, so
// that what a step plays and what a load rebuilds cannot drift apart.
class Action {
 public:
  using Start = std::function<void(Callback done)>;
  // An action that hands its cue on to the actions that it is made of.
  using CuedStart = std::function<void(const Cue& cue, Callback done)>;

  Action() = default;
  Action(Start start, Callback end_state = {});
  Action(CuedStart start, Callback end_state = {});
  template <typename Function>
  requires std::is_constructible_v<Start, Function> &&
      (!std::is_same_v<std::decay_t<Function>, Action>)&&(!std::is_same_v<std::decay_t<Function>, Start>)
          Action(Function start)
      : Action(Start(std::move(start))) {}  // NOLINT: a lambda is an action without an end state

  // Runs on a cue that never dies.
  void operator()(Callback done) const { (*this)(Cue{}, std::move(done)); }
  void operator()(const Cue& cue, Callback done) const;
  explicit operator bool() const { return start_ != nullptr; }

  // Sets what the action leaves behind; nothing for one that leaves nothing.
  void SetEndState() const;
  const Callback& EndState() const;
  // The same action, leaving this behind in place of its own end state.
  Action EndingIn(Callback end_state) const;

 private:
  // Shared by the copies: an action is copied into each that is made of it, and those into theirs.
  std::shared_ptr<const CuedStart> start_;
  std::shared_ptr<const Callback> end_state_;
};

// Who the actions of a room, a zone or a puzzle run for. `Stop` (on leaving, Skip or Reset) kills every cue
// that it handed out and undoes what is still running on them: what it started calls nothing afterwards, and
// it may run again at once. The owner's end kills its cues too, but undoes nothing: the scene may be gone.
class ActionOwner {
 public:
  ActionOwner() = default;
  ActionOwner(const ActionOwner&) = delete;
  ActionOwner& operator=(const ActionOwner&) = delete;

  void Run(const Action& action, Callback done = {}) const { action(GetCue(), std::move(done)); }
  void Stop();
  // Kills every cue that it handed out, as its end does, and undoes nothing: what still runs plays to its
  // end, and calls nothing afterwards. It may run again at once.
  void LetGo() { life_ = std::make_shared<Cue::Life>(); }
  Cue GetCue() const { return Cue(life_); }

 private:
  std::shared_ptr<Cue::Life> life_ = std::make_shared<Cue::Life>();
};

using Condition = std::function<bool()>;

// A part arriving in its place: it fades in, shrinks to its size and slides home.
struct Placing {
  Vec2 from;  // an offset
  double seconds = 0.7;
  double scale = 1.3;
  double fade = 0.2;
  double hold = 0;  // how long it stands at `from`, fading in, before it moves
  engine::Ease ease = LINEAR;
  // It comes from where the hand let the item go, instead of from `from`: onto a place of several sockets,
  // an item let go over another's socket is seen to glide to its own.
  bool from_hand = false;
};

// A closer look at a room: where its view stands meanwhile, and how long the way there takes.
struct Camera {
  std::string view;  // at rest it lies at the origin, at its own size
  Vec2 pos;
  double scale = 1.5;
  double seconds = 0.5;
};

// Sounds are named as they stand under "common/audio/": "aud_get_inv_sfx".
std::string SoundPath(std::string_view sound);

// The actions that a stagecraft makes are its own: they call back only while it has not stopped them, as
// the actions that it runs are, whatever they are made of.
class Stagecraft {
 public:
  explicit Stagecraft(Level& level) : level_(level) {}

  bool Done(std::string_view step) const;
  bool AllDone(const Names& steps) const;

  void Delete(const Names& objects) const;
  void Reveal(const Names& objects) const;   // visible, at alpha 1
  void Hide(const Names& objects) const;     // not visible
  void Enable(const Names& objects) const;   // visible, active and taking input
  void Disable(const Names& objects) const;  // none of the three
  // An exit opens, and its glow starts to blink.
  void OpenGate(const std::string& gate) const;

  // Sends an object across the screen, trailing sparks and smoke.
  void FlyWithTrail(const std::string& object, const std::string& target, Callback done) const;

  void Sfx(std::string_view sound) const;
  void Remark(const std::string& text_id) const;
  void Tutor(TutorialPage page) const;
  void CloseSubRoom() const;
  void ResetCamera(const Camera& camera) const;  // at once, wherever it is

  // The one input lock. It does not count: any release frees input.
  void Lock(bool on) const;
  // Runs the action with input locked, and then `after` with input free. Stopped, it frees input.
  void Locked(const Action& action, Callback after = {}) const;
  // Likewise under a named lock, which a zone's closing does not free.
  void Locked(const std::string& lock, const Action& action, Callback after = {}) const;
  // Runs the action as this stagecraft's own.
  void Run(const Action& action, Callback done = {}) const { actions_.Run(action, std::move(done)); }

  // Actions. Making one starts nothing. Each names the end state that it leaves, where it leaves one.
  // A frame animation holds its sequence's last frame; a video leaves nothing.
  Action Plays(std::string animation, std::string sequence = "DoAnim") const;  // or a video; shows it first
  Action Animates(std::string object, Track track, Keys keys) const;           // at the last key
  Action AnimatesBy(std::string object, Track track, Keys offsets) const;      // leaves nothing
  Action Fades(std::string object, double alpha, double seconds = 0.3, engine::Ease ease = LINEAR) const;
  Action MovesTo(std::string object, Vec2 to, double seconds, engine::Ease ease = LINEAR) const;
  Action ScalesTo(std::string object, double scale, double seconds, engine::Ease ease = LINEAR) const;
  Action Places(std::string object, Placing placing) const;  // shown, at alpha 1
  // Out by `offset` and back, `count` times, and at rest where it stood; leaves nothing.
  Action Shakes(std::string object, Vec2 offset, double beat = 0.15, int count = 2,
                engine::Ease ease = SMOOTH) const;
  // On a timer in `in`, a room or a zone: it stands still while that does, as under the map. By default on
  // the common timers, which run on.
  Action Waits(double seconds, std::string in = {}) const;
  // Over once `met` answers true: it asks at once, and then every `poll` seconds on a timer in `in`.
  Action WaitsFor(Condition met, double poll, std::string in = {}) const;
  // Runs `tick` at once and then once a frame, until its owner stops or lets go of it: it is never over.
  // Its frames are those of a timer in `in`, as a wait's.
  Action EachFrame(Callback tick, std::string in = {}) const;
  // Plays `pass` at once, and again each time that it is over, until its owner stops or lets go of it: it is
  // never over. A pass that is chosen anew each time is `Decides`; the pause between two is a `Waits`. A
  // pass that is over at once, as one on a deleted object, would never let a frame through: the loop ends.
  Action Repeats(Action pass) const;
  Action ZoomsIn(const Camera& camera, Action meanwhile) const;  // and back after it: meanwhile's end state

  // Actions that are over at once.
  Action Sounds(std::string sound) const;
  Action Deletes(Names objects) const;  // and deleted they stay
  Action Hides(Names objects) const;
  static Action Does(Callback change);  // live only: a sound, a remark, the start of something else
  static Action Sets(Callback change);  // a change that is also its end state

  // Their end states are those of the parts, in order.
  static Action InOrder(std::vector<Action> actions);
  static Action Together(std::vector<Action> actions);  // over when the last of them is
  // The action that `choose` makes as this one starts, from the state as it stands then; no end state.
  static Action Decides(std::function<Action()> choose);
  // The action as this stagecraft's own, wherever it is a part: a chain that lets go of it hears no more of
  // it, but it plays to its end, and only this stagecraft's own stop halts it.
  Action Unbroken(Action action) const;
  // An effect that must finish by itself: stopped midway, by its owner or by this stagecraft, it stands at
  // once at its end state, without the rest of its motion or sound. Let go of, it plays to its end. Either
  // way it calls nothing afterwards.
  Action Finishes(Action action) const;

 protected:
  // Leaving, Skip and Reset: nothing that this stagecraft has made or run calls back afterwards, and what
  // still runs stops where it stands. It may run again at once.
  void StopOwnActions() { actions_.Stop(); }
  // What this stagecraft has made or run plays on where it stands, and calls back no more.
  void LetGoOwnActions() { actions_.LetGo(); }
  Cue OwnCue() const { return actions_.GetCue(); }

  Level& level_;

 private:
  using Change = std::function<void(const Object&)>;

  Object Made(const std::string& object) const;
  // An action on one object, the end state that it leaves there, and how it stops there when its owner
  // stops it midway.
  Action On(std::string object, std::function<void(const Object&, Callback)> start, Change end_state = {},
            Change stop = {}) const;

  ActionOwner actions_;
};

}  // namespace game
