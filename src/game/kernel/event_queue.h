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
