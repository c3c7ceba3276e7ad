// Decides when a step's handlers run: at once if their place is on screen, else when it is next shown.
// The same mechanism rebuilds every place from the saved progress after a load.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/kernel/module.h"

namespace game {

// The scope of a handler that belongs to no place.
inline constexpr char INSTANT[] = "instant";

// The parts of what a step changes, each an event of its own beside the step's name, which a load replays:
// the bar (INV), the start of its play (BEG), the room's view (LOC), the bar once the play has ended
// (INV_END), the zone's view (ZZ) and a composite item's close-up (END).
enum class StepStage { INV, BEG, LOC, INV_END, ZZ, END };

// The event of one stage of a step: "use_saw_loc".
std::string StageEvent(std::string_view step, StepStage stage);

class EventQueue : public Module {
 public:
  using Module::Module;

  // The scope is a room, a zoom zone, or an inventory item for its close-up.
  void AddSubscriber(const std::string& event, Callback func, std::string scope = INSTANT);
  void AddSubscribersToQueue(std::string_view event);
  // Runs what waits for this scope, and everything unscoped.
  void CallRoomEventHandlers(const std::string& scope);
  // Queues the event, then runs the queue for the open zones, bottom first, and the shown room.
  void CallEventHandler(std::string_view event);
  void CallEventHandler(std::string_view event, const std::string& scope);

  // The same for one stage of a step.
  void AddStageSubscriber(std::string_view step, StepStage stage, Callback func,
                          std::string scope = INSTANT) {
    AddSubscriber(StageEvent(step, stage), std::move(func), std::move(scope));
  }
  void CallStage(std::string_view step, StepStage stage) { CallEventHandler(StageEvent(step, stage)); }
  void CallStage(std::string_view step, StepStage stage, const std::string& scope) {
    CallEventHandler(StageEvent(step, stage), scope);
  }

 private:
  struct Subscriber {
    std::string scope;
    Callback func;
  };

  // A deque keeps its elements in place, so the queue can point at them.
  std::map<std::string, std::deque<Subscriber>, std::less<>> subscribers_;
  std::vector<const Subscriber*> event_queue_;
};

}  // namespace game
