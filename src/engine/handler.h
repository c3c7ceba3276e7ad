// The functions that the game hands to the engine: end callbacks and input handlers.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <utility>

namespace engine {

using Callback = std::function<void()>;

// Runs a callback that may be empty. It is taken by value, so it may replace the place it came from.
inline void Run(Callback callback) {
  if (callback) callback();
}

enum class Event {
  PRESS,
  RELEASE,
  ENTER,
  LEAVE,
  DRAG_START,
  DRAG_MOVE,
  DROP,
  DRAG_ENTER,  // on the object under a carried one
  DRAG_LEAVE,
  SUBMIT,  // the enter key in a text edit
  CHANGE,  // the player changed a text edit
};

// An input handler as a value. Made from a function that takes the sender's name, or nothing.
class Handler {
 public:
  Handler() = default;
  template <std::invocable<const std::string&> F>
  requires(!std::same_as<F, Handler>) Handler(F function) : function_(std::move(function)) {}
  template <std::invocable<> F>
  Handler(F function) : function_([f = std::move(function)](const std::string&) { f(); }) {}

  explicit operator bool() const { return static_cast<bool>(function_); }

  // An empty handler does nothing. A running one may be replaced, and its sender deleted.
  void operator()(std::string sender) const {
    if (const auto running = function_) running(sender);
  }

 private:
  std::function<void(const std::string&)> function_;
};

}  // namespace engine
