/*
 * Checks that handlers may send messages and change subscriptions during a delivery.
 */
#include "engine/message_bus.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MessageBus, DeliveryNestsAndSurvivesChangesOnTheWay) {
  MessageBus bus;
  std::string heard;
  Subscription leaver, dropped, latecomer;
  leaver = bus.Subscribe<int>([&](int) {
    leaver = dropped = nullptr;
    bus.Send(2);
    latecomer = bus.Subscribe<int>([&](int) { heard += "late "; });
    heard += "leaver ";
  });
  dropped = bus.Subscribe<int>([&](int) { heard += "dropped "; });
  const auto stayer = bus.Subscribe<int>([&](int number) { heard += std::to_string(number) + " "; });
  // The nested 2 reaches only the stayer, and the latecomer misses the 1 already on its way. The
  // 1.5 is a double, so no int handler hears it.
  bus.Send(1);
  bus.Send(1.5);
  EXPECT_EQ(heard, "2 leaver 1 ");
}

}  // namespace
}  // namespace engine
