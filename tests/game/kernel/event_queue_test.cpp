/*
 * Pins down the order in which queued event records run and which of them wait. Subscribers write
 * their names into the fixture's journal, so each test compares one list with the expected order.
 * A record runs when its scope is called, and the last two tests cover handlers that call back
 * into the queue while it is being scanned.
 */
#include "game/kernel/event_queue.h"

#include "game/kernel/kernel_fixture.h"

namespace game {
namespace {

using testing::ElementsAre;

class EventQueueTest : public KernelTest {
 protected:
  // The queue belongs to the running level, so a game must be up before Events is used.
  void SetUp() override { Launch(); }

  EventQueue& Events() { return Running().event_queue; }
  void Subscribe(const std::string& event, const std::string& name, const std::string& scope,
                 Callback then = {}) {
    Events().AddSubscriber(
        event,
        [=, this] {
          // The name is written before the nested action runs, so the journal lists handlers in
          // the order they start.
          journal.push_back(name);
          engine::Run(then);
        },
        scope);
  }
};

TEST_F(EventQueueTest, ARecordIsQueuedOnceAndWaitsForItsScope) {
  Subscribe("step", "room", "rm_menu");
  Subscribe("step", "item", "inv_axe");
  Subscribe("step", "anywhere", INSTANT);
  Events().AddSubscribersToQueue("step");
  // The event is already queued, yet each record runs once. The one for rm_menu stays behind
  // because the call names another scope.
  Events().CallEventHandler("step", "inv_axe");
  EXPECT_THAT(journal, ElementsAre("item", "anywhere"));

  // An event without subscribers, called without a scope, still lets the waiting record run.
  Events().CallEventHandler("another_step");
  EXPECT_THAT(journal, ElementsAre("item", "anywhere", "room"));
}

TEST_F(EventQueueTest, WhatAHandlerQueuesRunsLastAndWhatItDispatchesRunsAtOnce) {
  Subscribe("step", "queues", "rm_a", [this] { Events().AddSubscribersToQueue("queued"); });
  Subscribe("step", "dispatches", "rm_a", [this] { Events().CallEventHandler("nested", "zz_b"); });
  Subscribe("step", "third", "rm_a");
  Subscribe("queued", "queued", "rm_a");
  Subscribe("nested", "nested", "zz_b");
  Events().CallEventHandler("step", "rm_a");
  EXPECT_THAT(journal, ElementsAre("queues", "dispatches", "nested", "third", "queued"));
}

TEST_F(EventQueueTest, ARecordThatANestedScanShiftsPastTheOuterOneIsNotLost) {
  Subscribe("step", "earlier", "zz_b");
  Subscribe("step", "nests", "rm_a", [this] { Events().CallRoomEventHandlers("zz_b"); });
  Subscribe("step", "shifted", "rm_a");
  // The queue holds earlier, nests, shifted. The outer scan passes over earlier and runs nests,
  // whose own scan takes earlier out. That moves shifted up one place, behind the outer scan, so
  // it has to stay queued for the next call.
  Events().CallEventHandler("step", "rm_a");
  EXPECT_THAT(journal, ElementsAre("nests", "earlier"));

  Events().CallRoomEventHandlers("rm_a");
  EXPECT_THAT(journal, ElementsAre("nests", "earlier", "shifted"));
}

}  // namespace
}  // namespace game
