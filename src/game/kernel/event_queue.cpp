/*
 * Keeps handlers by event name and a queue of those whose event has been raised but whose place
 * has not been shown. A dispatch queues the event's handlers, then runs and removes the queued
 * ones whose scope matches, while the rest wait in order for a later call. Only handlers
 * subscribed before an event is queued take part in it.
 */
#include "game/kernel/event_queue.h"

#include <array>

#include <algorithm>

#include "game/kernel/room_switcher.h"
#include "game/kernel/zoom_zones.h"

namespace game {

std::string StageEvent(std::string_view step, StepStage stage) {
  // The order follows StepStage, whose value is the index: INV_END is 3, so "use_saw" gives
  // "use_saw_inv_end".
  static constexpr std::array SUFFIXES{"_inv", "_beg", "_loc", "_inv_end", "_zz", "_end"};
  return Format("{}{}", step, SUFFIXES[static_cast<std::size_t>(stage)]);
}

void EventQueue::AddSubscriber(const std::string& event, Callback func, std::string scope) {
  subscribers_[event].push_back({std::move(scope), std::move(func)});
}

void EventQueue::AddSubscribersToQueue(std::string_view event) {
  const auto found = subscribers_.find(event);
  if (found == subscribers_.end()) return;
  for (const Subscriber& subscriber : found->second) {
    // Compares addresses, so a handler still waiting is not queued twice: an event raised twice
    // before its room is shown runs it once there.
    if (std::ranges::find(event_queue_, &subscriber) == event_queue_.end())
      event_queue_.push_back(&subscriber);
  }
}

// Handlers queue and dispatch while this runs, so it goes by position and reads the length at every step.
void EventQueue::CallRoomEventHandlers(const std::string& scope) {
  const std::string place = scope;  // a handler may change what the caller's text refers to
  for (std::size_t position = 0; position < event_queue_.size();) {
    const Subscriber* subscriber = event_queue_[position];
    if (subscriber->scope == place || subscriber->scope == INSTANT) {
      // It leaves the queue before it runs, so a nested dispatch cannot run it again and it may be
      // queued anew. The position stays, since the next entry has moved into it: for room r, a
      // queue of r, s, r loses entry 0, steps over s and loses entry 1.
      event_queue_.erase(event_queue_.begin() + static_cast<std::ptrdiff_t>(position));
      engine::Run(subscriber->func);
    } else {
      ++position;
    }
  }
}

void EventQueue::CallEventHandler(std::string_view event) {
  AddSubscribersToQueue(event);
  const Names& zones = level.zoom_zones.GetListSubRoom();
  const std::size_t count = zones.size();
  // Handlers may open or close zones here. The starting count keeps added zones out of this pass,
  // and the present size keeps the index within a list that has shrunk.
  for (std::size_t i = 0; i < count && i < zones.size(); ++i) CallRoomEventHandlers(zones[i]);
  CallRoomEventHandlers(level.room_switcher.GetCurrent());
}

void EventQueue::CallEventHandler(std::string_view event, const std::string& scope) {
  AddSubscribersToQueue(event);
  CallRoomEventHandlers(scope);
}

}  // namespace game
