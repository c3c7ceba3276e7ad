#include "engine/message_bus.h"

namespace engine {

Subscription MessageBus::Add(std::type_index type, Receiver receiver) {
  std::erase_if(entries_, [](const Entry& entry) { return entry.receiver.expired(); });
  auto token = std::make_shared<Receiver>(std::move(receiver));
  entries_.push_back({type, token});
  return token;
}

void MessageBus::Deliver(std::type_index type, const void* message) {
  // Whoever subscribes on the way waits for the next message.
  std::vector<std::weak_ptr<Receiver>> receivers;
  for (const Entry& entry : entries_) {
    if (entry.type == type) receivers.push_back(entry.receiver);
  }
  for (const auto& receiver : receivers) {
    // It runs as a copy: holding the token would keep it subscribed for nested messages after it has let go.
    Receiver running;
    if (const auto token = receiver.lock()) running = *token;
    if (running) running(message);
  }
}

}  // namespace engine
