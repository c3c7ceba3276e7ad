/*
 * Carries objects across the screen to a target, to the pointer or back home. The public methods
 * fill in a Flight and pass it to State::Start, which lifts the object, fixes the duration and
 * appends the flight. Advance moves the time on and places the objects through Show, then lands
 * the arrivals one by one and runs their callbacks. A landed flight to the pointer stays in the
 * list and goes on following; the others leave it.
 */
#include "engine/flights.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/keyframes.h"
#include "engine/scene/held_object.h"
#include "engine/scene/ticket.h"

namespace engine {
namespace {

enum class Goal { TARGET, CURSOR, HOME };

// How a kind of flight looks. It takes longer the farther it goes.
struct Manner {
  double shortest;
  double longest;
  double bow;  // the height of the arc, as a part of the distance
  Ease ease;
};

constexpr Manner MannerOf(Goal goal) {
  switch (goal) {
    case Goal::TARGET: return {0.55, 0.95, 0.2, SMOOTH};
    case Goal::HOME: return {0.35, 0.6, 0.1, SMOOTH};
    case Goal::CURSOR: break;
  }
  return {0.32, 0.32, 0, EASE_OUT};
}

constexpr double FAR_DISTANCE = 900;

struct Flight {
  Goal goal;
  HeldObject object;
  std::string target;
  Callback done;
  bool reveal_target = false;
  double end_scale = 1;

  Ticket ticket = 0;
  Vec2 from;
  Vec2 to;  // where the target was last seen
  Vec2 start_scale;
  double length = 0;
  double time = 0;
  bool following = false;  // it has reached the pointer and called back

  bool Arrived() const { return time >= length - TIME_TOLERANCE; }
};

Vec2 ScaleOf(const Transform& transform) { return {transform.x_axis.Length(), transform.y_axis.Length()}; }

Vec2 Scaled(Vec2 v, Vec2 factors) { return {v.x * factors.x, v.y * factors.y}; }

// The arc bows upwards, like a throw.
Vec2 AlongArc(Vec2 from, Vec2 to, double bow, double progress) {
  // Of the two perpendiculars the one with a negative y is taken, which is up on the screen. The
  // factor 4p(1 - p) is 0 at both ends and 1 halfway, so from (0, 0) to (400, 0) with a bow of 0.2
  // the middle lies at (200, -80).
  const Vec2 way = to - from;
  const Vec2 aside = way.x < 0 ? Vec2{-way.y, way.x} : Vec2{way.y, -way.x};
  return from + way * progress + aside * (4 * bow * progress * (1 - progress));
}

}  // namespace

struct Flights::State {
  // Into the flight layer, at the same place and size on the screen.
  void Lift(const Object& object) const {
    // The old parent's scale is lost with the move, so it is multiplied in: 0.5 under a parent
    // shown at 0.8 becomes 0.4. An object already in the layer keeps its scale.
    const Vec2 inherited = ScaleOf(scene[object.Parent()].ToScreen());
    if (object.Parent() != FLIGHT_LAYER) object.SetScale(Scaled(object->scale, inherited));
    object.AttachInPlace(FLIGHT_LAYER);
  }

  void Start(Flight flight) {
    // The replaced flight goes without its callback. One whose object is dead is kept, since a
    // flight to a target or home still owes its call.
    std::erase_if(flights,
                  [&](const Flight& old) { return old.object == flight.object && old.object.Alive(); });
    // Lifting comes first: the scale read below must be the one in the flight layer, since Show
    // blends from it.
    Lift(flight.object);
    flight.ticket = ++last_ticket;
    flight.from = flight.to = flight.object.ScreenPos();
    flight.start_scale = flight.object->scale;
    Aim(flight);
    const Manner manner = MannerOf(flight.goal);
    // A pick-up over 450 units is half far, and takes 0.55 + 0.5 * 0.4 = 0.75 seconds. A target
    // that moves later does not change the length.
    const double farness = std::min((flight.to - flight.from).Length() / FAR_DISTANCE, 1.0);
    flight.length = std::lerp(manner.shortest, manner.longest, farness);
    flights.push_back(std::move(flight));
  }

  void Aim(Flight& flight) const {
    if (flight.goal == Goal::CURSOR) {
      flight.to = pointer;
    } else if (const Object target = scene[flight.target]; target.InTree()) {
      flight.to = target.ScreenPos();
    }
  }

  void Show(Flight& flight) const {
    if (!flight.object.Alive()) return;
    Aim(flight);
    const Manner manner = MannerOf(flight.goal);
    // Once arrived, the object sits exactly on its aim, which keeps a following one on the pointer
    // however far its time has run on.
    const double progress = flight.Arrived() ? 1 : Eased(manner.ease, flight.time / flight.length);
    flight.object.SetScreenPos(flight.Arrived() ? flight.to
                                                : AlongArc(flight.from, flight.to, manner.bow, progress));
    if (flight.goal == Goal::HOME) {
      // The home's own scale is included because the object is not under it yet. With the home
      // shown at 0.5 and an end scale of 1 the object shrinks to 0.5, so its size does not jump
      // when Land attaches it.
      const Vec2 end_scale = ScaleOf(scene[flight.target].ToScreen()) * flight.end_scale;
      flight.object.SetScale(flight.start_scale + (end_scale - flight.start_scale) * progress);
    }
  }

  // Hands over the callback; nothing if an earlier callback stopped or replaced the flight.
  Callback Land(Ticket ticket) {
    const auto flight = std::ranges::find(flights, ticket, &Flight::ticket);
    if (flight == flights.end()) return {};
    // Taken out before the erase below destroys the flight. The caller runs it after the list is
    // settled, so a callback may start or stop flights.
    Callback done = std::exchange(flight->done, {});
    const Object target = scene[flight->target];
    if (flight->reveal_target) target.SetScale(1);
    if (flight->goal == Goal::HOME && flight->object.Alive() && target.Exists()) {
      flight->object.AttachTo(target.Name()).SetPos({}).SetScale(flight->end_scale);
    }
    flight->following = flight->goal == Goal::CURSOR;
    if (!flight->following) flights.erase(flight);
    return done;
  }

  Flight* Carrier(std::string_view object) {
    if (flights.empty()) return nullptr;
    for (std::string name(object); !name.empty(); name = scene[name].Parent()) {
      for (Flight& flight : flights) {
        if (flight.goal == Goal::CURSOR && flight.object.Name() == name && flight.object.Alive())
          return &flight;
      }
    }
    return nullptr;
  }

  HeldObject Hold(std::string_view object) const { return HeldObject(scene[std::string(object)]); }

  Scene& scene;
  std::vector<Flight> flights;  // in the order of their starts
  Vec2 pointer = FIELD_CENTER;
  Ticket last_ticket = 0;
};

Flights::Flights(Scene& scene) : state_(std::make_unique<State>(State{scene})) {}

Flights::~Flights() = default;

void Flights::FlyTo(std::string_view object, std::string_view target, Callback done, bool reveal_target) {
  state_->Start({.goal = Goal::TARGET,
                 .object = state_->Hold(object),
                 .target = std::string(target),
                 .done = std::move(done),
                 .reveal_target = reveal_target});
}

void Flights::FlyToCursor(std::string_view object, Callback done) {
  state_->Start({.goal = Goal::CURSOR, .object = state_->Hold(object), .done = std::move(done)});
}

void Flights::FlyBack(std::string_view object, std::string_view home, double end_scale, Callback done) {
  state_->Start({.goal = Goal::HOME,
                 .object = state_->Hold(object),
                 .target = std::string(home),
                 .done = std::move(done),
                 .end_scale = end_scale});
}

void Flights::Stop(std::string_view object) {
  std::erase_if(state_->flights, [&](const Flight& flight) { return flight.object.Name() == object; });
}

bool Flights::Carries(std::string_view object) const { return state_->Carrier(object) != nullptr; }

void Flights::Follow(Vec2 pointer) {
  state_->pointer = pointer;
  for (Flight& flight : state_->flights) {
    if (flight.goal == Goal::CURSOR) state_->Show(flight);
  }
}

void Flights::CatchUp(std::string_view object) {
  if (Flight* flight = state_->Carrier(object)) {
    // This moves the object only; the callback waits for the next Advance, which finds the flight
    // arrived.
    flight->time = flight->length;
    state_->Show(*flight);
  }
}

void Flights::Advance(double seconds) {
  // The others call back even without their object: someone is counting them.
  std::erase_if(state_->flights,
                [](const Flight& flight) { return flight.goal == Goal::CURSOR && !flight.object.Alive(); });
  // Callbacks may add or remove flights, so none runs while the list is walked. Tickets outlast
  // such changes, where pointers into the vector would not.
  std::vector<Ticket> arrivals;
  for (Flight& flight : state_->flights) {
    flight.time += seconds;
    state_->Show(flight);
    if (flight.Arrived() && !flight.following) arrivals.push_back(flight.ticket);
  }
  for (const Ticket ticket : arrivals) Run(state_->Land(ticket));
}

void Flights::Clear() { state_->flights.clear(); }

}  // namespace engine
