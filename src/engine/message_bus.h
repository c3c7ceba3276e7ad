// Typed messages. Delivery is synchronous, nests, and survives unsubscribing on the way.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

// A subscription lasts as long as its token.
using Subscription = std::shared_ptr<void>;

class MessageBus {
 public:
  template <typename Message>
  [[nodiscard]] Subscription Subscribe(std::function<void(const Message&)> receiver) {
    return Add(typeid(Message), [receiver = std::move(receiver)](const void* message) {
      receiver(*static_cast<const Message*>(message));
    });
  }

  template <typename Message>
  void Send(const Message& message) {
    Deliver(typeid(Message), &message);
  }

 private:
  using Receiver = std::function<void(const void*)>;
  struct Entry {
    std::type_index type;
    std::weak_ptr<Receiver> receiver;
  };

  Subscription Add(std::type_index type, Receiver receiver);
  void Deliver(std::type_index type, const void* message);

  std::vector<Entry> entries_;
};

}  // namespace engine
