/*
 * Builds the actions that scenes are made of, and the rules by which they end or are cut short. An
 * action pairs a start, which calls back when it is over, with an optional end state that gives
 * the result without playing. It runs under a cue, a weak link to the current life of its owner;
 * stopping the owner replaces that life, which silences pending callbacks and runs the registered
 * undos. Actions on objects, timers and loops watch two cues, the caller's and this stagecraft's
 * own, so either can halt them. The combinators at the end join actions by handing the same cue
 * down and chaining the callbacks.
 */
#include "game/story/stagecraft.h"

#include <limits>
#include <memory>
#include <ranges>
#include <utility>

#include "engine/flights.h"
#include "engine/log.h"
#include "engine/pointer.h"
#include "game/kernel/kernel.h"
#include "game/kernel/object_names.h"
#include "game/kernel/progress.h"
#include "game/kernel/zoom_zones.h"
#include "game/rules/remarks.h"
#include "game/services/audio.h"
#include "game/services/effects.h"
#include "game/services/handheld.h"
#include "game/services/locks.h"

namespace game {

std::string SoundPath(std::string_view sound) { return Format("common/audio/{}", sound); }

// The life is checked when the call comes, not when it is wrapped, so a flight or timer that ends
// after a stop calls nothing on. A cue without an owner cannot be stopped, and gives the call back
// as it is.
Callback Cue::Guard(Callback call) const {
  if (!owned_) return call;
  return [life = life_, call = std::move(call)] {
    if (!life.expired()) engine::Run(call);
  };
}

// Registers what a stop must put right, and gives a handle to withdraw it. An unowned cue
// registers nothing and never runs the undo. If the owner has already stopped, the undo runs at
// once, so a caller must be ready for that before this returns.
Cue::Undo Cue::OnStop(Callback undo) const {
  if (!owned_) return {};
  const std::shared_ptr<Life> life = life_.lock();
  if (!life) {
    engine::Run(undo);
    return {};
  }
  // Keys only grow, 1, 2, 3, so the map's order is the order of registration, and the count just
  // raised is this undo's key.
  life->undo.emplace(++life->count, std::move(undo));
  return {life, life->count};
}

// Forgets the undo without running it. After a stop, or on an empty handle, there is no life to
// lock and nothing happens.
void Cue::Undo::Drop() const {
  if (const auto life = life_.lock()) life->undo.erase(key_);
}

void ActionOwner::Stop() {
  // The owner has a fresh life before the undos run, so whatever they start belongs to the new
  // life and is not ended by this stop.
  std::shared_ptr<Cue::Life> ended = std::exchange(life_, std::make_shared<Cue::Life>());
  // The cues are dead before anything is undone, so an undo that would end an action calls nothing on.
  const std::map<std::uint64_t, Callback> undo = std::move(ended->undo);
  ended.reset();
  // The newest undo runs first, so each finds the state that its own action left: with keys 1, 2
  // and 3, the order is 3, 2, 1.
  for (const auto& [key, call] : std::views::reverse(undo)) engine::Run(call);
}

namespace {

// A step on the screen as a step in a parent that `to_screen` carries, however that is scaled or turned.
Vec2 InParent(const engine::Transform& to_screen, Vec2 on_screen) {
  // Solves x * a + y * b = on_screen for a and b. With the axes (2, 0) and (0, 2), the determinant
  // is 4 and a step of (10, 4) becomes (5, 2).
  const Vec2 x = to_screen.x_axis;
  const Vec2 y = to_screen.y_axis;
  const double det = x.x * y.y - y.x * x.y;
  // Axes that have collapsed, as under a parent scaled to zero, have no inverse, so the step is
  // none rather than a division by zero.
  if (det == 0) return {};
  return {(on_screen.x * y.y - on_screen.y * y.x) / det, (x.x * on_screen.y - x.y * on_screen.x) / det};
}

template <typename Function>
std::shared_ptr<const Function> Shared(Function function) {
  // An empty function becomes a null pointer, so testing the pointer is enough to know whether
  // there is anything to run. Copies of an action share the one function.
  return function ? std::make_shared<const Function>(std::move(function)) : nullptr;
}

}  // namespace

// A plain start never sees the cue, so a stop cannot halt what it set going; it only keeps `done`
// from being called.
Action::Action(Start start, Callback end_state) : end_state_(Shared(std::move(end_state))) {
  if (start)
    start_ =
        Shared<CuedStart>([start = std::move(start)](const Cue&, Callback done) { start(std::move(done)); });
}

Action::Action(CuedStart start, Callback end_state)
    : start_(Shared(std::move(start))), end_state_(Shared(std::move(end_state))) {}

void Action::operator()(const Cue& cue, Callback done) const {
  // An empty action is over at once, so it can stand in a sequence without holding it up.
  if (!start_) return engine::Run(cue.Guard(std::move(done)));
  (*start_)(cue, cue.Guard(std::move(done)));
}

void Action::SetEndState() const {
  if (end_state_) engine::Run(*end_state_);
}

// Gives a reference in both cases, so the empty callback has to be static to outlive the call.
const Callback& Action::EndState() const {
  static const Callback none;
  return end_state_ ? *end_state_ : none;
}

// Works on a copy: the start stays shared with the original, whose end state is left as it was.
Action Action::EndingIn(Callback end_state) const {
  Action ending = *this;
  ending.end_state_ = Shared(std::move(end_state));
  return ending;
}

bool Stagecraft::Done(std::string_view step) const { return level_.progress.IsEventDone(step); }

bool Stagecraft::AllDone(const Names& steps) const { return level_.progress.AllDone(steps); }

// A stage often meets an object that an earlier one has deleted, but one that the level never made is a
// misspelt name.
Object Stagecraft::Made(const std::string& object) const {
  if (!object.empty() && !level_.scene.WasMade(object)) level_.engine.log.Miss("object", object);
  return level_.scene[object];
}

void Stagecraft::Delete(const Names& objects) const {
  for (const auto& object : objects) Made(object).Delete();
}

void Stagecraft::Reveal(const Names& objects) const {
  // Alpha is set as well, so that an object which had faded out is really seen. One hidden at half
  // alpha comes back at full.
  for (const auto& object : objects) Made(object).SetVisible(true).SetAlpha(1);
}

void Stagecraft::Hide(const Names& objects) const {
  for (const auto& object : objects) Made(object).SetVisible(false);
}

void Stagecraft::Enable(const Names& objects) const {
  for (const auto& object : objects) Made(object).SetEnabled(true);
}

void Stagecraft::Disable(const Names& objects) const {
  for (const auto& object : objects) Made(object).SetEnabled(false);
}

void Stagecraft::OpenGate(const std::string& gate) const {
  Enable({gate});
  level_.handheld.GrmEventLightOn(gate + "_focus");
}

void Stagecraft::FlyWithTrail(const std::string& object, const std::string& target, Callback done) const {
  const auto trail = [&](const char* layer, const char* effect) {
    return level_.scene.Create(Kind::PARTICLES, Format("fx_{}_{}", GetObjectName(object), layer), object)
        .SetRes(Format("assets/levels/common/fx/inv/{}", effect))
        .Play();
  };
  trail("bot", "fx_smoke");
  trail("top", "fx_flash").SetDepth(1001);
  // Once it is on its way, the object takes no more presses.
  level_.scene[object].SetInput(false);
  // `done` goes to the flight without a guard, so a stop of this stagecraft does not hold it back.
  level_.engine.flights.FlyTo(object, target, std::move(done));
}

void Stagecraft::Sfx(std::string_view sound) const {
  if (!sound.empty()) level_.audio.PlaySfx(sound);
}

void Stagecraft::Remark(const std::string& text_id) const { level_.remarks.ShowBbt(text_id); }

void Stagecraft::Tutor(TutorialPage page) const { level_.tutorial.TutorialShow(page); }

void Stagecraft::CloseSubRoom() const {
  if (level_.zoom_zones.IsInSubRoom()) level_.zoom_zones.CloseSubRoom();
}

void Stagecraft::ResetCamera(const Camera& camera) const {
  // The tracks are stopped first, or a zoom still under way would write over the reset. This is
  // the same rest, no offset and scale 1, that ZoomsIn returns to.
  level_.scene[camera.view].Stop(Track::POS).Stop(Track::SCALE).SetPos({}).SetScale(1);
}

void Stagecraft::Lock(bool on) const { level_.locks.Lock(on); }

void Stagecraft::Locked(const Action& action, Callback after) const {
  Lock(true);
  // Registered before the action starts, so a stop at any point of it still lifts the lock.
  const Cue::Undo unlock = OwnCue().OnStop([this] { Lock(false); });
  Run(action, [this, unlock, after = std::move(after)] {
    // Withdrawn before the lock is lifted here, so a later stop cannot lift it a second time, when
    // something else may hold it. `after` runs with the lock already off and may set a new one.
    unlock.Drop();
    Lock(false);
    engine::Run(after);
  });
}

void Stagecraft::Locked(const std::string& lock, const Action& action, Callback after) const {
  level_.locks.CustomLock(true, lock);
  // The same order as for the common lock, but only the lock of this name is touched.
  const Cue::Undo unlock = OwnCue().OnStop([this, lock] { level_.locks.CustomLock(false, lock); });
  Run(action, [this, lock, unlock, after = std::move(after)] {
    unlock.Drop();
    level_.locks.CustomLock(false, lock);
    engine::Run(after);
  });
}

// The base of the actions on one object. It is kept by name and looked up anew at the start, at
// the stop and for the end state, as it may be deleted between any two of them.
Action Stagecraft::On(std::string object, std::function<void(const Object&, Callback)> start,
                      Change end_state, Change stop) const {
  Callback ends;
  if (end_state) {
    ends = [this, object, end_state = std::move(end_state)] {
      // A later stage may have deleted it already, which is no miss.
      if (const Object target = level_.scene[object]; target.Exists()) end_state(target);
    };
  }
  const Action::CuedStart starts = [this, object = std::move(object), start = std::move(start),
                                    stop = std::move(stop)](const Cue& cue, Callback done) {
    const Object target = level_.scene[object];
    if (!target.Exists()) {
      // What is gone would never call back, and the lock that waits for it would stay for good.
      level_.engine.log.Miss("object", object);
      // The action counts as over at once, so what follows it still runs.
      return engine::Run(OwnCue().Guard(std::move(done)));
    }
    // The stop is registered with both the caller and this stagecraft. Where the two cues have one
    // owner, a stop calls it twice, so it must bear repeating.
    Cue::Undo by_caller, by_maker;
    if (stop) {
      const Callback halt = [this, object, stop] {
        if (const Object running = level_.scene[object]; running.Exists()) stop(running);
      };
      by_caller = cue.OnStop(halt);
      by_maker = OwnCue().OnStop(halt);
    }
    // The undos exist before the start, so even an action that ends at once can drop them. Without
    // the drops, a later stop would halt whatever the object is playing by then.
    start(target, OwnCue().Guard([by_caller, by_maker, done = std::move(done)] {
      by_caller.Drop();
      by_maker.Drop();
      engine::Run(done);
    }));
  };
  return {starts, std::move(ends)};
}

Action Stagecraft::Plays(std::string animation, std::string sequence) const {
  const auto last_frame = [sequence](const Object& target) {
    target.SetVisible(true).SetActive(true);
    // A video has no sequence or frame to set, so its end state is only to be shown and active.
    if (target.GetKind() == Kind::VIDEO) return;
    target.Play(sequence).StopPlaying().SetFrame(std::numeric_limits<int>::max());
  };
  return On(
      std::move(animation),
      [sequence](const Object& target, Callback done) {
        target.SetVisible(true).SetActive(true);
        target.GetKind() == Kind::VIDEO ? target.Play(std::move(done))
                                        : target.Play(sequence, std::move(done));
      },
      last_frame, [](const Object& target) { target.StopPlaying(); });
}

Action Stagecraft::Animates(std::string object, Track track, Keys keys) const {
  // The keys must not be empty. The last one is copied before they are moved below.
  engine::Key last = keys.back();
  // At time 0 it serves as a jump: with keys at 0, 0.5 and 2 seconds, the end state applies the
  // value of the third without the two seconds.
  last.time = 0;
  return On(
      std::move(object),
      [track, keys = std::move(keys)](const Object& target, Callback done) {
        target.Animate(track, keys, std::move(done));
      },
      [track, last](const Object& target) { target.Animate(track, {last}).Stop(track); },
      [track](const Object& target) { target.Stop(track); });
}

// Has no end state, because the offsets count from wherever the object stands when it starts,
// which is not known beforehand.
Action Stagecraft::AnimatesBy(std::string object, Track track, Keys offsets) const {
  return On(
      std::move(object),
      [track, offsets = std::move(offsets)](const Object& target, Callback done) {
        target.AnimateBy(track, offsets, std::move(done));
      },
      {}, [track](const Object& target) { target.Stop(track); });
}

Action Stagecraft::Fades(std::string object, double alpha, double seconds, engine::Ease ease) const {
  // A stop leaves the object at the alpha it had reached; only the end state carries it to the
  // target. Moves and scalings work the same way.
  return On(
      std::move(object),
      [=](const Object& target, Callback done) { target.FadeTo(alpha, seconds, ease, std::move(done)); },
      [alpha](const Object& target) { target.Stop(Track::ALPHA).SetAlpha(alpha); },
      [](const Object& target) { target.Stop(Track::ALPHA); });
}

Action Stagecraft::MovesTo(std::string object, Vec2 to, double seconds, engine::Ease ease) const {
  return On(
      std::move(object),
      [=](const Object& target, Callback done) { target.MoveTo(to, seconds, ease, std::move(done)); },
      [to](const Object& target) { target.Stop(Track::POS).SetPos(to); },
      [](const Object& target) { target.Stop(Track::POS); });
}

Action Stagecraft::ScalesTo(std::string object, double scale, double seconds, engine::Ease ease) const {
  return On(
      std::move(object),
      [=](const Object& target, Callback done) { target.ScaleTo(scale, seconds, ease, std::move(done)); },
      [scale](const Object& target) { target.Stop(Track::SCALE).SetScale(scale); },
      [](const Object& target) { target.Stop(Track::SCALE); });
}

Action Stagecraft::Places(std::string object, Placing how) const {
  // From `from` at `scale` times its size, held there for `hold` while it fades in, then home.
  const auto home = [how](auto away, auto there) {
    // With a hold of 0.2 and 0.5 seconds of travel, the keys are at 0, 0.2 and 0.7. With no hold
    // the middle one is left out, as it would share time 0 with the first.
    Keys keys{{0, how.ease, away}};
    if (how.hold > 0) keys.emplace_back(how.hold, how.ease, away);
    keys.emplace_back(how.hold + how.seconds, how.ease, there);
    return keys;
  };
  return On(
      std::move(object),
      [this, how, home](const Object& part, Callback done) {
        // Read at the start, so the part comes home to the scale it has at that moment, not to 1.
        const Vec2 scale = part->scale;
        // The distance to the pointer is measured on the screen, but the position track moves in
        // the parent's space. With the pointer at (300, 200), the part at (260, 180) and a parent
        // at twice its size, (40, 20) becomes (20, 10).
        const Vec2 from = how.from_hand ? InParent(level_.scene[part.Parent()].ToScreen(),
                                                   level_.engine.pointer.Position() - part.ScreenPos())
                                        : how.from;
        // Three tracks run side by side, and only the move calls `done`, after `hold` plus
        // `seconds`. A fade longer than that is still going when the next action begins.
        part.SetVisible(true)
            .Animate(Track::ALPHA, {{0, how.ease, 0}, {how.fade, how.ease, 1}})
            .Animate(Track::SCALE, home(scale * how.scale, scale))
            .AnimateBy(Track::POS, home(from, Vec2{}), std::move(done));
      },
      [](const Object& part) { part.SetVisible(true).SetAlpha(1); },
      [](const Object& part) { part.Stop(Track::ALPHA).Stop(Track::SCALE).Stop(Track::POS); });
}

Action Stagecraft::Shakes(std::string object, Vec2 offset, double beat, int count, engine::Ease ease) const {
  Keys keys;
  // Even keys are at rest and odd ones at the offset, and the last index is even, so the object
  // ends where it began. Two shakes with a beat of 0.1 give keys from 0 to 0.4, with the offset at
  // 0.1 and 0.3.
  for (int i = 0; i <= 2 * count; ++i) keys.emplace_back(i * beat, ease, i % 2 ? offset : Vec2{});
  return AnimatesBy(std::move(object), Track::POS, std::move(keys));
}

Action Stagecraft::Waits(double seconds, std::string in) const {
  const Action::CuedStart waits = [this, seconds, in = std::move(in)](const Cue& cue, Callback done) {
    // The cancelling is registered before the timer has a name, so both share this string, which
    // is filled in once the timer is made.
    const auto timer = std::make_shared<std::string>();
    const Callback cancel = [this, timer] {
      // The timer may have run out and gone already, so it is looked up before it is deleted.
      if (const Object running = level_.scene[*timer]; running.Exists()) running.Delete();
    };
    const Cue::Undo by_caller = cue.OnStop(cancel);
    const Cue::Undo by_maker = OwnCue().OnStop(cancel);
    *timer = level_.effects.DelayFunc(seconds, OwnCue().Guard([by_caller, by_maker, done = std::move(done)] {
      by_caller.Drop();
      by_maker.Drop();
      engine::Run(done);
    }),
                                      in.empty() ? CMN_TIMERS : in);
  };
  return waits;
}

namespace {

// Asks, and waits to ask again, until the answer is yes. A stop deletes the wait's timer, and this with it.
class Polling : public std::enable_shared_from_this<Polling> {
 public:
  Polling(Cue cue, Action wait, Condition met, Callback done)
      : cue_(std::move(cue)), wait_(std::move(wait)), met_(std::move(met)), done_(std::move(done)) {}

  // The first question comes at once, so a condition already met costs no wait. After that it is
  // asked once per poll: with 0.5 seconds, one that comes true at 1.2 is noticed at about 1.5.
  void Ask() {
    if (met_()) return engine::Run(done_);
    // The waiting callback is what keeps this object alive, so it goes when the wait is cancelled
    // or the answer is yes.
    wait_(cue_, [self = shared_from_this()] { self->Ask(); });
  }

 private:
  Cue cue_;
  Action wait_;
  Condition met_;
  Callback done_;
};

}  // namespace

Action Stagecraft::WaitsFor(Condition met, double poll, std::string in) const {
  const Action::CuedStart waits = [wait = Waits(poll, std::move(in)), met = std::move(met)](const Cue& cue,
                                                                                            Callback done) {
    std::make_shared<Polling>(cue, wait, met, std::move(done))->Ask();
  };
  return waits;
}

namespace {

// One frame's timer at a time, each setting the next until the cues die: a stop deletes the one that waits,
// and a cue that died otherwise sets no next one.
class Ticking : public std::enable_shared_from_this<Ticking> {
 public:
  Ticking(Effects& effects, Cue caller, Cue maker, Callback tick, std::string in)
      : effects_(effects),
        caller_(std::move(caller)),
        maker_(std::move(maker)),
        tick_(std::move(tick)),
        in_(std::move(in)) {}

  void Tick() {
    // Both cues are asked before every tick, so a stop made by the tick itself ends the chain at
    // the next one.
    if (!caller_.Live() || !maker_.Live()) return;
    tick_();
    // The last timer's name is handed back in, so the one that waits can be found under the same
    // name from frame to frame.
    timer_ = effects_.DelayFunc(
        0, [self = shared_from_this()] { self->Tick(); }, in_, timer_);
  }
  const std::string& Timer() const { return timer_; }

 private:
  Effects& effects_;
  Cue caller_, maker_;
  Callback tick_;
  std::string in_;
  std::string timer_;
};

}  // namespace

// The first tick comes as the action starts, not a frame later. It never calls `done`: what stands
// after it in InOrder is not reached, and a Together that holds it does not end.
Action Stagecraft::EachFrame(Callback tick, std::string in) const {
  const Action::CuedStart ticks = [this, tick = std::move(tick),
                                   in = in.empty() ? CMN_TIMERS : std::move(in)](const Cue& cue,
                                                                                 Callback /*never*/) {
    const auto ticking = std::make_shared<Ticking>(level_.effects, cue, OwnCue(), tick, in);
    ticking->Tick();
    // The name stays, as each frame's timer takes it over from the last.
    const Callback cancel = [this, timer = ticking->Timer()] {
      if (const Object waiting = level_.scene[timer]; waiting.Exists()) waiting.Delete();
    };
    // Should the first tick have stopped the owner, the cue is dead by now and this deletes the
    // waiting timer at once. The handles are not kept, as there is no natural end at which to drop
    // them.
    cue.OnStop(cancel);
    OwnCue().OnStop(cancel);
  };
  return ticks;
}

namespace {

// One pass at a time, each starting the next as it ends, while both cues live. A pass that ends as it starts
// is the last: looping on at once would never return.
class Repeating : public std::enable_shared_from_this<Repeating> {
 public:
  Repeating(engine::Log& log, Cue caller, Cue maker, Action pass)
      : log_(log), caller_(std::move(caller)), maker_(std::move(maker)), pass_(std::move(pass)) {}

  void Pass() {
    if (!caller_.Live() || !maker_.Live()) return;
    // Tells a pass that ends inside its own start from one that ends later. The first only leaves
    // a mark, and the second finds this false again and starts the next pass.
    starting_ = true;
    ended_at_once_ = false;
    pass_(caller_, [self = shared_from_this()] {
      if (self->starting_) {
        self->ended_at_once_ = true;
      } else {
        self->Pass();
      }
    });
    starting_ = false;
    // An empty pass also comes here, as an empty action is over at once. The loop then stops for
    // good, without calling `done`.
    if (ended_at_once_) log_.Write("A loop stopped: its pass was over as soon as it began.");
  }

 private:
  engine::Log& log_;
  Cue caller_, maker_;
  Action pass_;
  bool starting_ = false;
  bool ended_at_once_ = false;
};

}  // namespace

// Like EachFrame, it has no end of its own, so only a stop of the caller or of this stagecraft
// finishes it.
Action Stagecraft::Repeats(Action pass) const {
  const Action::CuedStart repeats = [this, pass = std::move(pass)](const Cue& cue, Callback /*never*/) {
    std::make_shared<Repeating>(level_.engine.log, cue, OwnCue(), pass)->Pass();
  };
  return repeats;
}

// Travels to the camera's place, plays `meanwhile` there and travels back. The two travels have no
// end state, so that of the whole is the one of `meanwhile`. A stop leaves the view where it had
// got to, and ResetCamera brings it back.
Action Stagecraft::ZoomsIn(const Camera& camera, Action meanwhile) const {
  const auto travels = [&](Vec2 pos, double scale) {
    return On(
        camera.view,
        [=, seconds = camera.seconds](const Object& view, Callback done) {
          view.ScaleTo(scale, seconds).MoveTo(pos, seconds, LINEAR, std::move(done));
        },
        {}, [](const Object& view) { view.Stop(Track::SCALE).Stop(Track::POS); });
  };
  return InOrder({travels(camera.pos, camera.scale), std::move(meanwhile), travels({}, 1)});
}

Action Stagecraft::Sounds(std::string sound) const {
  // Does gives no end state, so a scene that is set to its end makes no noise.
  return Does([this, sound = std::move(sound)] { Sfx(sound); });
}

Action Stagecraft::Deletes(Names objects) const {
  return Sets([this, objects = std::move(objects)] { Delete(objects); });
}

Action Stagecraft::Hides(Names objects) const {
  return Sets([this, objects = std::move(objects)] { Hide(objects); });
}

Action Stagecraft::Does(Callback change) {
  return [change = std::move(change)](Callback done) {
    change();
    engine::Run(std::move(done));
  };
}

// The change is both the play and the end state, so it may run more than once and must come out
// the same each time.
Action Stagecraft::Sets(Callback change) { return Does(change).EndingIn(change); }

namespace {

Callback AllEndStates(const std::vector<Action>& actions) {
  std::vector<Callback> states;
  // The states are applied in the order of the list, so the last word on an object wins: a fade to
  // 0 followed by a fade to 1 leaves it at 1.
  for (const Action& action : actions) {
    if (action.EndState()) states.push_back(action.EndState());
  }
  // With none to apply it stays empty, so the joined action also counts as having no end state.
  if (states.empty()) return {};
  return [states = std::move(states)] {
    for (const Callback& state : states) state();
  };
}

}  // namespace

Action Stagecraft::InOrder(std::vector<Action> actions) {
  // Gathered before the list is moved into the start below.
  Callback end_state = AllEndStates(actions);
  const Action::CuedStart starts = [actions = std::move(actions)](const Cue& cue, Callback done) {
    // The chain is built from its end: for a, b and c, first "c, then done", then "b, then that",
    // then "a, then that", and running the result starts a. Empty actions are left out.
    for (const Action& action : std::views::reverse(actions)) {
      if (action) {
        done = [action, cue, rest = std::move(done)] {
          // A stop between two actions ends the chain here, and the caller's `done` is not called.
          if (cue.Live()) action(cue, rest);
        };
      }
    }
    engine::Run(std::move(done));
  };
  return {starts, std::move(end_state)};
}

// The choice is made each time the action starts, by the state of that moment. It has no end
// state, since nothing is chosen before then; EndingIn can give it one.
Action Stagecraft::Decides(std::function<Action()> choose) {
  const Action::CuedStart starts = [choose = std::move(choose)](const Cue& cue, Callback done) {
    choose()(cue, std::move(done));
  };
  return starts;
}

// Runs under this stagecraft's cue in place of the caller's. When the caller stops, the action
// plays on to its end, but the caller's `done` stays silent.
Action Stagecraft::Unbroken(Action action) const {
  Callback end_state = action.EndState();
  const Action::CuedStart starts = [this, action = std::move(action)](const Cue& /*caller*/, Callback done) {
    Run(action, std::move(done));
  };
  return {starts, std::move(end_state)};
}

Action Stagecraft::Finishes(Action action) const {
  Callback end_state = action.EndState();
  const Action::CuedStart starts = [this, action = std::move(action)](const Cue& cue, Callback done) {
    // The run has an owner of its own, which only a stop of the caller's or of this stagecraft's ends: a
    // caller that lets go of it leaves it to play to its end. A stop halts what runs, and then sets the end
    // state, once, whichever of the two stops comes first or both.
    const auto own = std::make_shared<ActionOwner>();
    const auto settled = std::make_shared<bool>(false);
    const Callback settle = [action, own, settled] {
      // Marked before anything is stopped, so the second of two stops finds the work done and
      // leaves the end state alone.
      if (std::exchange(*settled, true)) return;
      own->Stop();
      action.SetEndState();
    };
    const Cue::Undo by_caller = cue.OnStop(settle);
    const Cue::Undo by_maker = OwnCue().OnStop(settle);
    // If either owner had stopped already, registering has run `settle` at once. The end state is
    // set, and playing now would undo it.
    if (*settled) return;
    // What waits for the run's end holds its owner, and lets it go with it.
    own->Run(action, [own, by_caller, by_maker, done = std::move(done)] {
      // Dropped before `done`, so a stop that comes later does not set this end state over what
      // has followed.
      by_caller.Drop();
      by_maker.Drop();
      engine::Run(done);
    });
  };
  return {starts, std::move(end_state)};
}

Action Stagecraft::Together(std::vector<Action> actions) {
  // Empty actions go first, so that the count below takes in just those that have something to
  // run.
  std::erase_if(actions, [](const Action& action) { return !action; });
  Callback end_state = AllEndStates(actions);
  const Action::CuedStart starts = [actions = std::move(actions)](const Cue& cue, Callback done) {
    // With no action there is nobody to count down, and `done` would never come.
    if (actions.empty()) return engine::Run(std::move(done));
    // One `done` for all, which may hold the rest of a long story.
    struct Running {
      std::size_t left;
      Callback done;
    };
    // The full count is set before the first action starts, so those that end at once cannot
    // finish the group early. With three it goes 2, 1, 0, and the last to end calls `done`.
    const auto running = std::make_shared<Running>(actions.size(), std::move(done));
    for (const Action& action : actions) {
      action(cue, [running] {
        if (--running->left == 0) engine::Run(running->done);
      });
    }
  };
  return {starts, std::move(end_state)};
}

}  // namespace game
